#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The functions the control-lights bar can show, one row a line of the
// text folder's funlist.txt: the caption a box shows, the code a box stores
// in its file and a third field the gauge saver fills with the box index.
// A file that breaks off keeps its whole rows before the break.
struct FunctionList {
    struct Row {
        QString Caption, Code, Box;
    };
    std::vector<Row> Rows;
    QString Error;

    static FunctionList Parse(const QByteArray& bytes);
    // The caption of the first row whose code, as a number, equals `code`.
    std::optional<QString> Caption(double code) const;
};
