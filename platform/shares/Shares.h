#pragma once
#include <QString>

// Network shares. Stored paths keep their UNC form (\\host\share\...); on this
// platform the operating system mounts the other PCs' shares below one share
// root folder, as <root>/<host>/<share>/..., and a share that this PC offers
// is published there too. On a single machine the share root is a local folder.
// The share root may be read on any thread (the share jobs map their paths).
namespace Shares {

void SetShareRoot(const QString& folder);
QString ShareRoot();

bool IsUnc(const QString& path);
// Maps "\\host\share\rest" (either slash) onto the share root, matching the
// host and share folders without regard to case. Returns "" for a UNC path
// with no host or share, or whose parts would leave the share root ("..").
QString MapUnc(const QString& uncPath);

// Why the file at "\\host\share\rest" cannot be read when the reason is no
// question of permissions: the share is not in the share root (neither
// mounted there nor published by a program of this PC), or the file is not in
// the share. "" when the file is there (or the path is no share path).
QString MissingReason(const QString& uncPath);

// Offers `folder` as \\<host>\<share>: <root>/<host>/<share> becomes a link to
// it (replacing an older link of that name, never a real folder). The share
// may name a folder inside the share ("Kordex/Data").
bool Publish(const QString& host, const QString& share, const QString& folder, QString* error);

}  // namespace Shares
