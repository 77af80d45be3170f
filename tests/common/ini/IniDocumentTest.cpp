#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include "common/ini/IniDocument.h"
#include "common/ini/PrivateProfile.h"
#include "support/TestSupport.h"

TEST(IniDocument, UnchangedDocumentGivesBackItsBytes)
{
    const QByteArray files[] = {
        "",
        "no header\nno line end",
        "\r\n\r\n[A]\r\n",
        "; top\n[A]\r\nk = 1 \n\t[B]\rstill B\r\n\x81\xe9=\"\"\n[A]\nk=2",
    };
    for (const QByteArray& bytes : files) {
        IniDocument doc;
        doc.Parse(bytes);
        EXPECT_EQ(doc.Bytes(), bytes);
    }
}

// A document kept in memory over many edits must give exactly what the
// profile calls give, which load and store the file for every call: the same
// reads, the same refusals and the same bytes, on awkward files too.
TEST(IniDocument, BehavesLikeTheProfileCalls)
{
    const QByteArray start =
        "stray=1\r\n; comment\r\n[Meta]\r\nFamily = Boeing \r\nCount=\"3\"\r\n\r\n[meta]\r\nFamily=dup\r\n"
        "[Needle0]\nNeedleOn=True\nbroken line\n  [Tic0]  \r\n;x=1\r\nTicON=False";
    const QStringList sections = {"Meta", "META", "Needle0", "Tic0", "New", "Other", " Spaced ", "Bad]", ""};
    const QStringList keys = {"Family", "family", "Count", "NeedleOn", "TicON", "x", "New", "a=b", ";c", "[d", ""};
    // "\u03b1" is outside the code page: stored and read back as "?".
    const QStringList values = {"1", "", " blank ", "\"quoted\"", "caf\u00e9", "a,b", "line\nbreak", "\u03b1"};
    const QChar nul(0);
    const QStringList sectionTexts = {
        QString(),
        QStringLiteral("p=1") + nul + QStringLiteral("  q = 2 ") + nul + nul,
        QStringLiteral(";note") + nul + QStringLiteral("Family=\u03b1") + nul + QStringLiteral("no key"),
        QStringLiteral("k=1\nj=2"),
        QStringLiteral("k=1") + nul + QStringLiteral("[Other]"),
    };
    QRandomGenerator random(42);
    for (int round = 0; round < 30; ++round) {
        TempFolder dir;
        const QString viaProfile = dir.File("a.ini");
        const QString viaDocument = dir.File("b.ini");
        dir.Write("a.ini", start);
        IniDocument doc;
        ASSERT_EQ(doc.Load(viaProfile), IniDocument::LoadResult::Read);
        for (int step = 0; step < 25; ++step) {
            const QString s = sections[random.bounded(sections.size())];
            const QString k = keys[random.bounded(keys.size())];
            const QString v = values[random.bounded(values.size())];
            const QString lines = sectionTexts[random.bounded(sectionTexts.size())];
            const int op = random.bounded(10);
            if (op < 6) {
                SCOPED_TRACE(QStringLiteral("Set [%1] %2=%3").arg(s, k, v).toStdString());
                EXPECT_EQ(doc.Set(s, k, v), PrivateProfile::WriteString(s, k, v, viaProfile));
            } else if (op < 8) {
                SCOPED_TRACE(QStringLiteral("DeleteKey [%1] %2").arg(s, k).toStdString());
                doc.DeleteKey(s, k);
                EXPECT_TRUE(PrivateProfile::DeleteKey(s, k, viaProfile));
            } else if (op < 9) {
                SCOPED_TRACE(QStringLiteral("DeleteSection [%1]").arg(s).toStdString());
                doc.DeleteSection(s);
                EXPECT_TRUE(PrivateProfile::DeleteSection(s, viaProfile));
            } else {
                SCOPED_TRACE(QStringLiteral("SetSection [%1] %2").arg(s, lines).toStdString());
                EXPECT_EQ(doc.SetSection(s, lines), PrivateProfile::WriteSection(s, lines, viaProfile));
            }
            ASSERT_EQ(doc.Bytes(), dir.Read("a.ini"));
            if (step % 5 != 0)
                continue;  // reads between writes, so the section index is used early too
            for (const QString& rs : sections) {
                ASSERT_EQ(doc.GetSection(rs), PrivateProfile::GetSection(rs, viaProfile));
                for (const QString& rk : keys)
                    ASSERT_EQ(doc.Get(rs, rk), PrivateProfile::GetString(rs, rk, viaProfile));
            }
        }
        ASSERT_TRUE(doc.Store(viaDocument));
        EXPECT_EQ(dir.Read("b.ini"), dir.Read("a.ini"));
    }
}

// A Windows editor writes a UTF-8 mark at the head of the file: the file reads
// as the text it marks, a write finds the section the mark stands before (no
// second one appended) and the stored file keeps its mark and its UTF-8.
TEST(IniDocument, AUtf8MarkIsReadAsTheTextItMarks)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char *section, *key, *value;
    } rows[] = {
        {"settings", "\xEF\xBB\xBF[Vantrel]\r\nPanelOn=0\r\nHostName=Cockpit\r\n", "Vantrel", "PanelOn", "0"},
        {"server settings", "\xEF\xBB\xBF[Kordex]\nPort=9100\n", "Kordex", "Port", "9100"},
        {"comment first", "\xEF\xBB\xBF; panel\r\n[Panel]\r\nPanelLeft=10\r\n", "Panel", "PanelLeft", "10"},
        {"UTF-8 text", "\xEF\xBB\xBF[Meta]\r\nName=Caf\xC3\xA9\r\n", "Meta", "Name", "Caf\u00e9"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        IniDocument doc;
        doc.Parse(r.bytes);
        EXPECT_EQ(doc.Get(r.section, r.key), QString::fromUtf8(r.value));
        EXPECT_TRUE(doc.HasSection(r.section));
        ASSERT_TRUE(doc.Set(r.section, "Added", "\u00e9t\u00e9"));
        const QByteArray stored = doc.Bytes();
        EXPECT_TRUE(stored.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(stored.count(QByteArray("[") + r.section + "]"), 1) << stored.toStdString();
        EXPECT_TRUE(stored.contains("Added=\xC3\xA9t\xC3\xA9"));
        IniDocument again;
        again.Parse(stored);
        EXPECT_EQ(again.Get(r.section, "Added"), "\u00e9t\u00e9");
        EXPECT_EQ(again.Get(r.section, r.key), QString::fromUtf8(r.value));
    }
    // Without the mark the file stays Windows-1252.
    IniDocument plain;
    plain.Parse("[Meta]\r\nName=Caf\xE9\r\n");
    EXPECT_EQ(plain.Get("Meta", "Name"), "Caf\u00e9");
}
