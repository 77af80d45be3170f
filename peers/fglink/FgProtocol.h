#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// FlightGear's generic protocol as the adapter receives it: the output part
// of the protocol file that FlightGear is started with (one text line per
// frame, the chunks' values in file order between separators), and the
// reader of one such line.
struct GenericProtocol {
    QStringList properties;  // the chunks' nodes, in frame order
    char separator = ',';

    // Reads <generic><output> of a protocol file. Refused (nullopt, with the
    // reason): not XML, binary mode, no chunk, a chunk without a node, a
    // separator other than a single character or one of FlightGear's names.
    static std::optional<GenericProtocol> Parse(const QByteArray& xml, const QString& fileName, QString* error);

    // The protocol that sends `mappedProperties` (a mapping table's, in its
    // order) and then the signal of a FlightGear that is ready to fly: what
    // FlightGear is started with for that table.
    static GenericProtocol ForTable(const QStringList& mappedProperties);
    // The protocol file FlightGear reads (its Protocol folder), `about` the
    // comment at its head.
    QByteArray Xml(const QString& about) const;
};

// One frame, checked: every field a finite number, as many fields as the
// protocol has chunks.
struct GenericFrame {
    enum class Kind {
        Good,       // every value is in `values`
        Short,      // fewer fields than chunks: nothing taken
        Malformed,  // more fields, or a field that is no number: nothing taken
        NotFinite   // NaN or infinite fields: `values` holds the others, `finite` says which
    };
    Kind kind = Kind::Good;
    std::vector<double> values;
    std::vector<bool> finite;

    static GenericFrame Parse(const QByteArray& line, const GenericProtocol& protocol);
};
