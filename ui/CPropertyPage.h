#pragma once
// One page of a property sheet: a panel with a caption that the sheet
// shows when it is chosen. The sheet tells it when it becomes active or
// stops being so, and when the user presses OK, Apply or Cancel.
#include "ui/ControlRegistry.h"

#include <QWidget>

class CCBPropertySheet;

class CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    explicit CPropertyPage(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { m_caption = caption; }
    QString GetCaption() const { return m_caption; }

    void RegisterControl(int id, QWidget* control) { m_controls.Register(id, control); }
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    // The sheet that shows the page (null before it is added).
    CCBPropertySheet* GetSheet() const { return m_sheet; }

    // The page is about to be shown; false keeps the previous one.
    virtual bool OnSetActive() { return true; }
    // The page is about to be left; false keeps it (for example a bad value).
    virtual bool OnKillActive() { return true; }
    // OK or Apply: store the page's values; false keeps the sheet open.
    virtual bool OnApply() { return true; }
    virtual void OnCancel() {}

protected:
    const ControlRegistry& Controls() const { return m_controls; }

private:
    friend class CCBPropertySheet;
    QString m_caption;
    ControlRegistry m_controls;
    CCBPropertySheet* m_sheet = nullptr;
};
