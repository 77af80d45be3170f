#include "peers/mcpunit/McpUnitScript.h"
#include <algorithm>

namespace {

QByteArray Unescape(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '0' || text[i + 1] == '\\')) {
            out.append(text[i + 1] == '0' ? '\0' : '\\');
            ++i;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

}  // namespace

namespace McpUnitScript {

bool Parse(const QByteArray& text, QList<McpUnitStep>* steps, QString* error)
{
    QList<McpUnitStep> parsed;
    QByteArray after;
    QByteArray until;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype firstBlank = line.indexOf(' ');
        const QByteArray first = line.left(firstBlank);
        if (first == "after" || first == "until") {
            const QByteArray message = firstBlank < 0 ? QByteArray() : line.mid(firstBlank + 1).trimmed();
            if (message.isEmpty()) {
                *error = QStringLiteral("line %1: \"%2\" names a message").arg(n + 1).arg(QString::fromLatin1(first));
                return false;
            }
            if (first == "after") {
                after = message;
                until.clear();
            } else {
                until = message;
            }
            continue;
        }
        bool ok = false;
        const int at = line.left(firstBlank < 0 ? line.size() : firstBlank).toInt(&ok);
        if (!ok || at < 0) {
            *error = QStringLiteral("line %1: a time in ms comes first").arg(n + 1);
            return false;
        }
        const QByteArray rest = firstBlank < 0 ? QByteArray() : line.mid(firstBlank + 1);
        const qsizetype verbEnd = rest.indexOf(' ');
        const QByteArray verb = rest.left(verbEnd < 0 ? rest.size() : verbEnd);
        const QByteArray argument = verbEnd < 0 ? QByteArray() : rest.mid(verbEnd + 1);
        McpUnitStep step;
        step.atMs = at;
        step.after = after;
        step.until = until;
        if (verb == "send") {
            step.kind = McpUnitStep::Kind::Send;
            step.bytes = argument + '\0';
        } else if (verb == "raw") {
            step.kind = McpUnitStep::Kind::Raw;
            step.bytes = Unescape(argument);
        } else if (verb == "off") {
            step.kind = McpUnitStep::Kind::Off;
        } else {
            *error = QStringLiteral("line %1: \"send\", \"raw\" or \"off\" expected").arg(n + 1);
            return false;
        }
        parsed.append(step);
    }
    // The start's steps first, then each message's in the order the script
    // first names it; in time order within each.
    QList<QByteArray> anchors{QByteArray()};
    for (const McpUnitStep& step : parsed)
        if (!anchors.contains(step.after))
            anchors.append(step.after);
    std::stable_sort(parsed.begin(), parsed.end(), [&](const McpUnitStep& a, const McpUnitStep& b) {
        const qsizetype groupA = anchors.indexOf(a.after);
        const qsizetype groupB = anchors.indexOf(b.after);
        return groupA != groupB ? groupA < groupB : a.atMs < b.atMs;
    });
    *steps = std::move(parsed);
    return true;
}

}  // namespace McpUnitScript
