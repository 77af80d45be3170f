#include <gtest/gtest.h>
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "support/TestSupport.h"

namespace {

int InputError(SeqReader& reader)
{
    try {
        reader.Input();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(SeqFile, WriteThenInputGivesTheSameFields)
{
    SeqWriter writer;
    writer.Write({Variant::FromText(QStringLiteral("a, b")), Variant::FromDouble(0.5), Variant::FromSingle(-0.25f),
                  Variant::FromInteger(7), Variant(), Variant::FromBool(true), Variant::FromBool(false),
                  Variant::FromText(QStringLiteral("12")), Variant::FromText(QString())});
    writer.Write({Variant::FromDouble(1e20), Variant::FromText(QStringLiteral("Zürich €"))});
    EXPECT_EQ(writer.Text(), "\"a, b\",.5,-.25,7,,#TRUE#,#FALSE#,\"12\",\"\"\r\n1E+20,\"Zürich €\"\r\n");

    SeqReader reader(ToCp1252(writer.Text()));
    const std::vector<Variant> expected = {
        Variant::FromText(QStringLiteral("a, b")),
        Variant::FromDouble(0.5),
        Variant::FromDouble(-0.25),
        Variant::FromDouble(7),
        Variant(),
        Variant::FromBool(true),
        Variant::FromBool(false),
        Variant::FromText(QStringLiteral("12")),  // quoted numbers stay text
        Variant::FromText(QString()),
        Variant::FromDouble(1e20),
        Variant::FromText(QStringLiteral("Zürich €")),
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i == 9) {
            EXPECT_EQ(reader.LineNumber(), 2);
        }
        EXPECT_TRUE(reader.Input() == expected[i]) << "field " << i;
    }
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(InputError(reader), ErrInputPastEnd);
}

TEST(SeqFile, InputTrimsSkipsAndFollowsEveryLineEnd)
{
    SeqReader reader(
        QByteArray("  \"quoted\" junk , plain text \t,\t3.5e1\r\n"
                   "  -7  \n"
                   "x\r"
                   "\"two\r\nlines\",y\n"
                   "last line, as is\r\n"));
    EXPECT_EQ(reader.InputText(), "quoted");
    EXPECT_EQ(reader.InputText(), "plain text");
    EXPECT_TRUE(reader.Input() == Variant::FromDouble(35));
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_TRUE(reader.Input() == Variant::FromDouble(-7));
    EXPECT_TRUE(reader.Input() == Variant::FromText(QStringLiteral("x")));
    EXPECT_EQ(reader.LineNumber(), 4);
    EXPECT_EQ(reader.InputText(), "two\r\nlines");
    EXPECT_EQ(reader.LineNumber(), 5);
    EXPECT_EQ(reader.InputText(), "y");
    EXPECT_FALSE(reader.Eof());
    EXPECT_EQ(reader.LineNumber(), 6);
    EXPECT_EQ(reader.LineInput(), "last line, as is");
    EXPECT_EQ(reader.LineNumber(), 7);
    EXPECT_TRUE(reader.Eof());
    EXPECT_THROW(reader.LineInput(), RuntimeError);
}

// A Windows editor's UTF-8 mark is no part of the first field: the file reads
// as the UTF-8 text it marks; without the mark it is Windows-1252.
TEST(SeqFile, AUtf8MarkIsReadAsTheTextItMarks)
{
    const struct {
        QByteArray bytes;
        const char *first, *second;
    } rows[] = {
        {"\xEF\xBB\xBF"
         "12,\"LIGHTS NAV\"\r\n",
         "12", "LIGHTS NAV"},
        {"\xEF\xBB\xBF\"Caf\xC3\xA9\",1\r\n", "Caf\u00e9", "1"},
        {"\"Caf\xE9\",1\r\n", "Caf\u00e9", "1"},
    };
    for (const auto& r : rows) {
        SeqReader reader(r.bytes);
        EXPECT_EQ(reader.InputText(), QString::fromUtf8(r.first));
        EXPECT_EQ(reader.InputText(), QString::fromUtf8(r.second));
    }
}

TEST(SeqFile, ReadingAnEmptyFileIsInputPastEnd)
{
    SeqReader reader{QByteArray()};
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(InputError(reader), ErrInputPastEnd);
}

TEST(SeqFile, SaveAsWritesCp1252AndReplacesTheFile)
{
    TempFolder folder;
    folder.Write("out.txt", "old contents that are longer");
    SeqWriter writer;
    writer.PrintLine(QStringLiteral("Caf\u00e9"));
    writer.Append(QStringLiteral("\u20ac"));
    ASSERT_TRUE(writer.SaveAs(folder.File("out.txt")));
    EXPECT_EQ(folder.Read("out.txt"), QByteArray("Caf\xe9\r\n\x80"));

    SeqReader reader{QByteArray()};
    ASSERT_TRUE(SeqReader::Open(folder.File("out.txt"), reader));
    EXPECT_EQ(reader.LineInput(), QStringLiteral("Caf\u00e9"));
    EXPECT_FALSE(SeqReader::Open(folder.File("missing.txt"), reader));

    EXPECT_FALSE(writer.SaveAs(folder.File("no/such/folder/out.txt")));
    EXPECT_FALSE(WriteFileAtomically(folder.File("no/such/folder/out.txt"), "x"));
}

}  // namespace
