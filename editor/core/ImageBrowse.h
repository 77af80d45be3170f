#pragma once
#include <QString>

// An image the user chose for a gauge picture: copied into the gauge's
// image folder under the chosen file's own plain name.
class ImageBrowse {
public:
    // The folder the next open-file dialog starts in; the user's home
    // folder until an image has been chosen.
    static QString& LastImageFolder();
    // Copies `chosen` into `imageFolder`, replacing a file of that name; a
    // file that already is that copy is left alone. The file name in `name`;
    // false with `fault` when the name is not a plain name or the copy fails.
    static bool CopyIntoFolder(const QString& chosen, const QString& imageFolder, QString* name, QString* fault);
};
