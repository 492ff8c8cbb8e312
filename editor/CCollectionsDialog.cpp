/*
 * Fills a combo box with the store's collection names and keeps the id of the user's choice in
 * m_id, apart from what the box shows.
 */
#include "editor/CCollectionsDialog.h"

#include "collection/MovieStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CCollectionsDialog::CCollectionsDialog(QWidget* parent)
    : PickerDialog(parent), m_combo(new QComboBox(this))
{
    Add(1569, m_combo);
    m_combo->addItem(Caption(6651, "<< Not part of a collection >>"), -1);
    const MovieStore& store = Store();
    for (qsizetype i = 0; i < store.collectionNames.size() && i < store.collectionIds.size(); ++i)
        m_combo->addItem(store.collectionNames[i], store.collectionIds[i]);
    // Each id is its item's data, so it moves with the name when the items are sorted.
    m_combo->model()->sort(0);
    m_combo->setCurrentIndex(-1);
    // activated comes only from the user, so setting the index in code leaves m_id alone.
    connect(m_combo, &QComboBox::activated, this,
            [this](int row) { m_id = m_combo->itemData(row).toInt(); });
    auto* form = new QFormLayout;
    form->addRow(Add(1046, new QLabel(Caption(3263, "Collection:"), this)), m_combo);
    Body()->addLayout(form);
    AddButtons(true);
    setMinimumWidth(360);
}

void CCollectionsDialog::SetCollectionId(qint32 id)
{
    m_id = id;
    // findData gives -1 for an id without an entry: the box goes blank and m_id keeps the id.
    m_combo->setCurrentIndex(m_combo->findData(id));
}
