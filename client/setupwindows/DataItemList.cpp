#include "client/setupwindows/DataItemList.h"
#include <QComboBox>
#include <QSignalBlocker>
#include "client/state/DataItemCatalogue.h"

void FillDataItemList(QComboBox* combo, bool engineItems)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const DataItemCatalogue::Item& item : DataItemCatalogue::Sorted(engineItems))
        combo->addItem(QLatin1String(item.text), item.slot);
}

bool SelectStoredSlot(QComboBox* combo, int slot)
{
    const QSignalBlocker quiet(combo);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == slot) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    combo->setCurrentIndex(-1);
    return false;
}

int ChosenSlot(const QComboBox* combo, int storedSlot)
{
    return combo->currentIndex() < 0 ? storedSlot : combo->itemData(combo->currentIndex()).toInt();
}
