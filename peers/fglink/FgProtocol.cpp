#include "peers/fglink/FgProtocol.h"
#include <QXmlStreamReader>
#include <cmath>

namespace {

// FlightGear's names for separators, beside a single character.
std::optional<char> Separator(const QString& text)
{
    static const std::pair<const char*, char> names[] = {{"newline", '\n'}, {"tab", '\t'},      {"space", ' '},
                                                         {"comma", ','},    {"semicolon", ';'}, {"colon", ':'}};
    for (const auto& [name, c] : names)
        if (text == QLatin1String(name))
            return c;
    if (text.size() == 1 && text[0].unicode() < 128)
        return static_cast<char>(text[0].unicode());
    return std::nullopt;
}

}  // namespace

std::optional<GenericProtocol> GenericProtocol::Parse(const QByteArray& xml, const QString& fileName, QString* error)
{
    GenericProtocol p;
    QXmlStreamReader r(xml);
    QStringList path;
    bool inChunk = false;
    QString node;
    const auto fail = [&](const QString& why) {
        *error = fileName + ": " + why;
        return std::nullopt;
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            path << r.name().toString();
            const bool output =
                path.size() >= 3 && path[path.size() - 2] == "output" && path[path.size() - 3] == "generic";
            if (path.size() == 4 && path[1] == "generic" && path[2] == "output" && path[3] == "chunk") {
                inChunk = true;
                node.clear();
            } else if (inChunk && path.size() == 5 && path[4] == "node") {
                node = r.readElementText().trimmed();
                path.removeLast();
            } else if (output && path.size() == 4 && path[3] == "var_separator") {
                const QString text = r.readElementText();
                path.removeLast();
                const auto c = Separator(text);
                if (!c)
                    return fail("var_separator " + text.left(20) + " is not one character");
                p.separator = *c;
            } else if (output && path.size() == 4 && path[3] == "binary_mode") {
                const QString text = r.readElementText().trimmed();
                path.removeLast();
                if (text == "true" || text == "1")
                    return fail("binary mode: the adapter reads the text form");
            }
        } else if (r.isEndElement()) {
            if (inChunk && path.size() == 4) {
                inChunk = false;
                if (node.isEmpty() || !node.startsWith(QLatin1Char('/')))
                    return fail(QStringLiteral("chunk %1 has no node").arg(p.properties.size() + 1));
                p.properties << node;
            }
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    if (r.hasError())
        return fail("not a protocol file: " + r.errorString());
    if (p.properties.isEmpty())
        return fail("no output chunk");
    if (p.separator == '\n' || p.separator == '-' || p.separator == '.' || (p.separator >= '0' && p.separator <= '9'))
        return fail("the var_separator cannot be told from a number");
    return p;
}

GenericProtocol GenericProtocol::ForTable(const QStringList& mappedProperties)
{
    GenericProtocol p;
    p.properties = mappedProperties;
    p.properties.removeDuplicates();
    const QString ready = QStringLiteral("/sim/signals/fdm-initialized");
    p.properties.removeAll(ready);
    p.properties << ready;
    return p;
}

QByteArray GenericProtocol::Xml(const QString& about) const
{
    QByteArray x = "<?xml version=\"1.0\"?>\n<!--\n";
    for (const QString& line : about.split(QLatin1Char('\n')))
        x += (line.isEmpty() ? QByteArray() : "  " + line.toUtf8()) + "\n";
    x += "-->\n<PropertyList>\n <generic>\n  <output>\n   <binary_mode>false</binary_mode>\n"
         "   <line_separator>newline</line_separator>\n   <var_separator>";
    x += separator;
    x += "</var_separator>\n";
    for (const QString& node : properties) {
        if (node == QLatin1String("/sim/signals/fdm-initialized"))
            x += "   <!-- not mapped: tells the adapter when FlightGear is ready to fly -->\n";
        x += "   <chunk><node>" + node.toUtf8() + "</node><type>double</type><format>%.9g</format></chunk>\n";
    }
    x += "  </output>\n </generic>\n</PropertyList>\n";
    return x;
}

GenericFrame GenericFrame::Parse(const QByteArray& line, const GenericProtocol& protocol)
{
    GenericFrame f;
    const QList<QByteArray> fields = line.trimmed().split(protocol.separator);
    const auto count = static_cast<size_t>(protocol.properties.size());
    if (fields.size() < static_cast<qsizetype>(count)) {
        f.kind = Kind::Short;
        return f;
    }
    if (fields.size() > static_cast<qsizetype>(count)) {
        f.kind = Kind::Malformed;
        return f;
    }
    f.values.resize(count);
    f.finite.assign(count, true);
    for (size_t i = 0; i < count; ++i) {
        const QByteArray text = fields[static_cast<qsizetype>(i)].trimmed();
        bool ok = false;
        double v = text.toDouble(&ok);
        // FlightGear prints its booleans as words in some formats.
        if (!ok && (text == "true" || text == "false")) {
            v = text == "true" ? 1 : 0;
            ok = true;
        }
        if (!ok) {
            const QByteArray lower = text.toLower();
            if (lower.contains("nan") || lower.contains("inf")) {
                f.finite[i] = false;
                f.kind = Kind::NotFinite;
                continue;
            }
            f.kind = Kind::Malformed;
            f.values.clear();
            f.finite.clear();
            return f;
        }
        if (!std::isfinite(v)) {
            f.finite[i] = false;
            f.kind = Kind::NotFinite;
            continue;
        }
        f.values[i] = v;
    }
    return f;
}
