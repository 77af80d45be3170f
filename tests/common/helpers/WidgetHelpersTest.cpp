#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include "common/helpers/modWidgetHelpers.h"
#include "platform/dialogs/ScriptedDialogs.h"

using namespace modClient;
using namespace modMain;

namespace {

// Scripted answers plus what the open-file dialog was asked with.
class RecordingDialogs : public ScriptedDialogs {
public:
    struct OpenRequest {
        QString title;
        QString folder;
        QStringList filters;
    };
    std::vector<OpenRequest> openRequests;

    QString OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner) override
    {
        openRequests.push_back({title, folder, filters});
        return ScriptedDialogs::OpenFile(title, folder, filters, owner);
    }
};

class WidgetHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<RecordingDialogs>();
        dialogs = recording.get();
        previous = SetDialogs(std::move(recording));
        for (int i = 0; i < 12; ++i)
            box.addItem(QString::number(i));
        QObject::connect(&box, &QComboBox::activated, [this](int index) { clicks.push_back(index); });
        QObject::connect(&box, &QComboBox::currentIndexChanged, [this](int index) { changes.push_back(index); });
    }
    void TearDown() override { SetDialogs(std::move(previous)); }

    RecordingDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    QComboBox box;
    std::vector<int> clicks;
    std::vector<int> changes;
};

}  // namespace

TEST_F(WidgetHelpersTest, OpenFileDialogOffersEachPairAndAllFiles)
{
    dialogs->fileAnswers.push_back("/home/pilot/plans/EGLL-LFPG.pln");
    EXPECT_EQ(ShowOpenFileDialog("C:\\plans", "PLN (*.pln);*.pln", "select flightplan", nullptr),
              "/home/pilot/plans/EGLL-LFPG.pln");
    ASSERT_EQ(dialogs->openRequests.size(), 1u);
    EXPECT_EQ(dialogs->openRequests[0].title, "select flightplan");
    EXPECT_EQ(dialogs->openRequests[0].folder, "C:/plans");
    EXPECT_EQ(dialogs->openRequests[0].filters, (QStringList{"PLN (*.pln)", "All Files (*.*)"}));

    // Cancel gives empty text.
    EXPECT_EQ(ShowOpenFileDialog("", "PNG (*.png);*.png", "select image", nullptr), "");

    struct Case {
        const char* filter;
        QStringList filters;
    };
    const Case cases[] = {
        {"PNG (*.png);*.png|JPG (*.jpg);*.jpg|Bitmap (*.bmp);*.bmp",
         {"PNG (*.png)", "JPG (*.jpg)", "Bitmap (*.bmp)", "All Files (*.*)"}},
        {"Flight plans;*.pln|", {"Flight plans (*.pln)", "All Files (*.*)"}},
        {"", {"All Files (*.*)"}},
        {"Lonely description", {"All Files (*.*)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(OpenFileFilters(c.filter), c.filters);
    }
}

TEST_F(WidgetHelpersTest, PickColorPaintsOnlyOnOk)
{
    QLabel swatch;
    const QColor before = swatch.palette().color(QPalette::Window);
    EXPECT_FALSE(PickColor(nullptr, &swatch));  // no scripted answer: Cancel
    EXPECT_EQ(swatch.palette().color(QPalette::Window), before);

    dialogs->colourAnswers.push_back(QColor(200, 10, 20));
    EXPECT_TRUE(PickColor(nullptr, &swatch));
    EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(200, 10, 20));
    EXPECT_TRUE(swatch.autoFillBackground());
}

TEST_F(WidgetHelpersTest, OpenDocumentWarnsWhenNothingOpensIt)
{
    OpenDocument("file:///opt/vantrel\\docs\\manual.htm");
    EXPECT_EQ(dialogs->openedDocuments, (std::vector<QString>{"file:///opt/vantrel/docs/manual.htm"}));
    EXPECT_TRUE(dialogs->messages.empty());

    dialogs->documentOpens = false;
    OpenDocument("manual.htm");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Browser Unavailable");
    EXPECT_EQ(dialogs->messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs->messages[0].text,
              QCoreApplication::applicationName() +
                  " could not find a file association for manual.htm on your system. You should check that your "
                  "browser is correctly installed and associated with this type of file.");
}

TEST_F(WidgetHelpersTest, SetComboSelectionIsQuiet)
{
    SetComboSelection(&box, 4);
    EXPECT_EQ(box.currentIndex(), 4);
    SetComboSelection(&box, -1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetHelpersTest, SelectColourEntryRunsTheClickHandler)
{
    std::vector<int32_t> table = {0, 0x000000FF, 0x0000FF00, 0x00FF0000};

    SelectColourEntry(5, table, &box);
    EXPECT_EQ(box.currentIndex(), 5);

    SelectColourEntry(0x0000FF00, table, &box);  // a colour the table holds
    EXPECT_EQ(box.currentIndex(), 2);

    SelectColourEntry(0x00123456, table, &box);  // unknown: becomes the custom colour
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(table, (std::vector<int32_t>{0x00123456, 0x000000FF, 0x0000FF00, 0x00FF0000}));

    SelectColourEntry(0, table, &box);  // the same index again still runs the handler
    EXPECT_EQ(clicks, (std::vector<int>{5, 2, 0, 0}));
}
