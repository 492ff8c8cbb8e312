#pragma once
// The collection picker: a sorted list of the collections after the entry
// "<< Not part of a collection >>" (-1). OK gives the chosen id, or the
// preselected one when nothing was chosen (also an id no collection has).
#include "editor/PickerDialog.h"

class QComboBox;

class CCollectionsDialog : public PickerDialog
{
    Q_OBJECT
public:
    explicit CCollectionsDialog(QWidget* parent = nullptr);
    void SetCollectionId(qint32 id);
    void SetTitle(const QString& caption) { setWindowTitle(caption); }
    qint32 GetCollectionId() const { return m_id; }

private:
    QComboBox* m_combo;
    qint32 m_id = -1;
};
