#pragma once
#include <QByteArray>
#include <QString>

// Files and datagrams keep single-byte Windows-1252 text so cockpits made on
// other installations stay readable. Characters outside the code page are
// written as "?".
QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);
