// Every text the client receives from the server, sorted into stop request,
// configuration reply or data record as the client's reception does, then
// read: a reply into its fields, a refusal into its reason (a check into its
// digits), a note into its text, a record into its words.
#include <cstdlib>
#include "common/link/ConfigurationReply.h"
#include "common/link/RecordText.h"
#include "common/link/ServerText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    switch (Link::ClassifyServerText(text)) {
        case Link::ServerText::StopRequest:
            break;
        case Link::ServerText::ConfigurationReply:
            (void)Link::ReadConfigurationReply(text);
            break;
        case Link::ServerText::DataRecord:
            // A refusal's reason is shown in the status bar: it must not
            // hold what would make it another text.
            if (Link::IsRefusal(text)) {
                const QString reason = Link::RefusalReason(text);
                if (reason.contains('\\') || reason.contains(QLatin1String("Xterm")))
                    std::abort();
            }
            // A check's digits go back in a call as one token: 16 of them,
            // hexadecimal, no blank.
            if (const QString digits = Link::CheckDigits(text); !digits.isEmpty()) {
                if (!Link::IsRefusal(text) || digits.size() != 16)
                    std::abort();
                for (const QChar c : digits)
                    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
                        std::abort();
            }
            if (Link::IsNote(text) && (Link::IsRefusal(text) || Link::NoteText(text).contains('\\')))
                std::abort();
            break;
    }
    // Any text through the record splitter: the client's field array ends at
    // 512, so a record that reads must fit it.
    const auto record = Link::SplitRecord(text);
    if (record && (record->Last() > 512 || record->At(record->Last()) != QLatin1String("end")))
        std::abort();
    return 0;
}
