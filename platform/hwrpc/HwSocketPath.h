#pragma once
#include <QString>

// Where the client serves hardware drivers: the socket "hardware" in a folder
// that only this user may enter. The folder is KX_HW_DIR when set (tests),
// else "$XDG_RUNTIME_DIR/vantrel", else "/tmp/vantrel-<uid>".
namespace HwSocketPath {

QString Folder();
QString SocketPath();
// Creates the folder (mode 0700) when missing and checks that it is a real
// folder of this user that no one else may enter; false with the reason.
bool PrepareFolder(const QString& folder, QString* error);

}  // namespace HwSocketPath
