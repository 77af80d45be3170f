#pragma once
#include <QString>

// Copies and deletes of whole folders for the cockpit windows. They never
// follow a symbolic link (a link is neither copied nor entered; deleting
// removes the link, not what it points to) and they change nothing outside
// the root folder they are given, the program folder.
namespace FileTree {

// Whether `path` (it need not exist) lies in `root` or below it, once the
// links of the existing part of the path are resolved.
bool Inside(const QString& root, const QString& path);

// Copies one plain file; `replace` false keeps an existing target. False when
// the source is no plain file of its own, the target lies outside `root`, or
// the copy fails.
bool CopyFile(const QString& from, const QString& to, const QString& root, bool replace);

// Copies the folder `from` with its files and sub-folders to `to` (made as
// needed). False, with `error` naming the first file that failed, when
// something could not be copied; the copy goes on with the rest.
bool CopyFolder(const QString& from, const QString& to, const QString& root, bool replace, QString* error = nullptr);

// Deletes `folder` with all it holds. A folder outside `root`, or `root`
// itself, is refused. True when nothing of it is left.
bool RemoveFolder(const QString& folder, const QString& root);

// The entry of `folder` named `name` without regard to case, with its
// spelling on disk; "" when there is none.
QString FindEntry(const QString& folder, const QString& name);

// `folder`/`name`, spelled as an existing entry of another letter case when
// there is one, so that no twin differing in case is ever made.
QString Child(const QString& folder, const QString& name);

}  // namespace FileTree
