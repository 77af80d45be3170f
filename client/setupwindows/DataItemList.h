#pragma once

class QComboBox;

// The data item lists of the set-up dialogs.

// Fills `combo` with one group of the data item catalogue, sorted by text
// without regard to case; each entry's item data is its slot.
void FillDataItemList(QComboBox* combo, bool engineItems);

// Shows a stored choice: selects, without a selection signal, the first entry
// whose slot is `slot`. A slot the list does not offer selects nothing, so a
// following OK keeps the stored slot instead of binding the last entry.
bool SelectStoredSlot(QComboBox* combo, int slot);

// The slot a dialog stores: the selected entry's, or `storedSlot` when none
// is selected.
int ChosenSlot(const QComboBox* combo, int storedSlot);
