#pragma once
// A drop-down list whose items may carry a small picture left of the text
// and an integer of the owner's. Items are added only through AddItem; a
// key stored with each item keeps its picture and integer attached to it
// when the list is sorted. Every text is indented 17 pixels, with or
// without a picture, so the texts line up.
#include "platform/picture/Picture.h"

#include <QComboBox>
#include <QHash>

class CComboBoxBold : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBoxBold(QWidget* parent = nullptr);

    // A sorted list keeps its items in text order as they are added.
    void SetSorted(bool sorted) { m_sorted = sorted; }

    // Returns the index the new item got.
    int AddItem(const QString& text);
    // Loads the named PNG picture as the item's picture; an unknown name
    // leaves the item without one. False for an item not added by AddItem.
    bool SetItemIcon(int index, const QString& pngName);
    bool SetItemExtra(int index, int value);
    // 0 for an item without a record.
    int GetItemExtra(int index) const;
    // The picture of the item (empty when it has none).
    Picture GetItemIcon(int index) const;
    int GetItemKey(int index) const;
    void ClearItems();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct ItemData
    {
        Picture icon;
        int extra = 0;
    };
    friend class ComboItemDelegate;
    const ItemData* DataOf(int index) const;

    bool m_sorted = false;
    QHash<int, ItemData> m_items;
};

// Sets the width of the combo box's drop-down list to fit its longest item
// (text width + 16), at least the box's own width.
void FitComboDropWidth(QComboBox* combo);
