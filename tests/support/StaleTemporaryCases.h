#pragma once
// A table of files left in a program folder, each with its age and whether
// the clean-up of stale temporaries removes it, run against the folders a
// program hands in.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <initializer_list>
#include <string>
#include "common/files/StaleTemporaries.h"
#include "support/TestSupport.h"

namespace stale_cases {

inline constexpr qint64 kOld = 10 * 60 * 1000;

struct Case {
    const char* file;
    qint64 ageMs;
    bool removed;
};

inline void Age(const QString& path, qint64 ageMs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
}

// Each case in a program folder of its own.
inline void Expect(const std::function<QList<StaleTemporaries::Folder>(const QString&)>& folders,
                   std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        const QString path = folder.File(QString::fromLatin1(c.file));
        QDir().mkpath(QFileInfo(path).path());
        folder.Write(QString::fromLatin1(c.file), "x");
        Age(path, c.ageMs);
        const QStringList removed = StaleTemporaries::Remove(folders(folder.Path()));
        EXPECT_EQ(!QFile::exists(path), c.removed);
        EXPECT_EQ(removed, c.removed ? QStringList{path} : QStringList{});
    }
}

}  // namespace stale_cases
