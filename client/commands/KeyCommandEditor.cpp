#include "client/commands/KeyCommandEditor.h"
#include <cmath>
#include <optional>
#include "client/commands/LocalCodes.h"
#include "client/commands/VirtualKeys.h"
#include "common/keys/KeyNames.h"
#include "common/keys/KeyTable.h"

namespace {

// Rows bound to these codes are placeholders (the local code 0 does
// nothing): a key on them is taken over without asking.
constexpr int kFreeCodes[] = {126, LocalCode::kLocalCodeBase};

std::optional<double> NumberOf(const Variant& v)
{
    if (v.IsNumber())
        return v.ToDouble();
    bool ok = false;
    const double d = v.ToText().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString Prefix(int shift)
{
    const bool s = shift & 1, c = shift & 2, a = shift & 4;
    if (a)
        return c ? QStringLiteral("Ctrl-Alt-") : s ? QStringLiteral("Shft-Alt-") : QStringLiteral("Alt-");
    if (c && s)
        return QStringLiteral("Ctrl-Shft-");
    if (s)
        return QStringLiteral("Shft-");
    if (c)
        return QStringLiteral("Ctrl-");
    return {};
}

}  // namespace

KeyCommandEditor::KeyCommandEditor(KeyTable& table, std::vector<CommandTableEntry> global,
                                   std::vector<CommandTableEntry> local)
    : table_(table), global_(std::move(global)), local_(std::move(local))
{
    selectedGlobal_ = global_.empty() ? -1 : 0;
    selectedLocal_ = local_.empty() ? -1 : 0;
}

const std::vector<CommandTableEntry>& KeyCommandEditor::Entries(List list) const
{
    return list == List::Global ? global_ : local_;
}

int KeyCommandEditor::Selected(List list) const { return list == List::Global ? selectedGlobal_ : selectedLocal_; }

void KeyCommandEditor::UseList(List list) { active_ = list; }

void KeyCommandEditor::Select(int entry)
{
    const int count = static_cast<int>(Entries(active_).size());
    (active_ == List::Global ? selectedGlobal_ : selectedLocal_) = entry >= 0 && entry < count ? entry : -1;
    fresh_ = false;
}

const CommandTableEntry* KeyCommandEditor::SelectedEntry() const
{
    const int i = Selected(active_);
    const auto& entries = Entries(active_);
    return i >= 0 && i < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(i)] : nullptr;
}

QString KeyCommandEditor::SelectedKeyText() const
{
    const CommandTableEntry* e = SelectedEntry();
    if (!e)
        return {};
    for (int row = 1; row <= table_.Rows(); ++row) {
        const auto code = NumberOf(table_.Row(row).commandCode);
        if (code && *code == e->Code) {
            const auto key = NumberOf(table_.Row(row).keyCode);
            return key ? KeyCodeToText(static_cast<int>(*key)) : QString();
        }
    }
    return {};
}

QString KeyCommandEditor::Capture(int virtualKey, int shiftState)
{
    // Shift, Ctrl and Alt alone are no key of their own: the key they
    // modify follows.
    if (virtualKey >= 16 && virtualKey <= 18)
        return {};
    // Ctrl+V would paste into the box; it shows and captures nothing.
    if (shiftState == 2 && virtualKey == 'V')
        return QStringLiteral("Ctrl-V");
    captured_ = VirtualKeys::KeyCode(virtualKey, shiftState);
    fresh_ = true;
    return Prefix(shiftState) + KeyName(virtualKey);
}

KeyCommandEditor::Assigned KeyCommandEditor::AssignKey(const std::function<bool()>& overwrite)
{
    const CommandTableEntry* e = SelectedEntry();
    // After a list click the box shows the command's own key: assigning
    // needs a key pressed for it.
    if (!fresh_ || captured_ == 0 || !e)
        return Assigned::NoKey;
    int row = table_.FindKeyCode(captured_);
    if (row > 0) {
        const auto code = NumberOf(table_.Row(row).commandCode);
        const bool free = code && (*code == kFreeCodes[0] || *code == kFreeCodes[1]);
        if (!free && !(overwrite && overwrite()))
            return Assigned::Declined;
    } else {
        row = table_.AddRow(KeyRow{});
    }
    KeyRow& r = table_.Row(row);
    r.commandCode = Variant::FromInteger(e->Code);
    r.commandName = Variant::FromText(e->Name);
    r.keyCode = Variant::FromInteger(static_cast<int16_t>(captured_));
    r.keyText = Variant::FromText(KeyCodeToText(captured_));
    return Assigned::Done;
}

void KeyCommandEditor::DeleteAssignment()
{
    const CommandTableEntry* e = SelectedEntry();
    if (!e)
        return;
    const int16_t code = e->Code;
    Select(Entries(active_).empty() ? -1 : 0);
    for (int row = 1; row <= table_.Rows(); ++row) {
        const auto rowCode = NumberOf(table_.Row(row).commandCode);
        if (rowCode && *rowCode == code) {
            table_.Row(row).commandCode = Variant::FromInteger(KeyTable::kDeletedRow);
            return;
        }
    }
}

QStringList KeyCommandEditor::ViewLines() const
{
    QStringList lines;
    const auto nameOf = [](const std::vector<CommandTableEntry>& list, double code) -> const QString* {
        for (const CommandTableEntry& e : list)
            if (e.Code == code)
                return &e.Name;
        return nullptr;
    };
    for (int row = 1; row <= table_.Rows(); ++row) {
        const auto code = NumberOf(table_.Row(row).commandCode);
        const auto key = NumberOf(table_.Row(row).keyCode);
        if (!code || !key || *code == KeyTable::kDeletedRow)
            continue;
        const QString* name = nameOf(global_, *code);
        if (!name)
            name = nameOf(local_, *code);
        if (name)
            lines << KeyCodeToText(static_cast<int>(*key)) + QStringLiteral("\t\t\t") + *name;
    }
    return lines;
}
