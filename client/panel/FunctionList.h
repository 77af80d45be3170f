#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct ClientGlobals;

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
    // The list file at `path` ("" for txt/funlist.txt in the program
    // folder); false, with `list` empty, when it cannot be opened. The panel
    // build and the misc designer both read it here.
    static bool Load(const QString& path, FunctionList& list);
    static QString DefaultPath();
    // The caption of the first row whose code, as a number, equals `code`.
    std::optional<QString> Caption(double code) const;

    // Gives the bar's boxes their functions, box 0 first: the first row of
    // each box's code takes the box index as its third field, and the box
    // its caption in `globals`' caption list. With all 18 boxes read
    // (`complete`), every row whose third field is a box index goes into that
    // row of the box table, and `invert` into the invert flag. Returns ""
    // or why it stopped (a third field naming no box).
    QString AssignBoxes(const std::vector<double>& codes, bool complete, std::optional<int> invert,
                        ClientGlobals& globals);

private:
    int Find(double code) const;
};
