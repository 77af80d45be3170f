#include <gtest/gtest.h>

#include <QDialog>

#include "client/designers/DesignerLauncher.h"
#include "client/designers/FakeDesignerSession.h"
#include "platform/agauge/FakeAGauge.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/model/TridomoModel.h"

TEST(DesignerLauncher, EachCollectionOpensItsDesigner)
{
    using D = DesignerLauncher::Designer;
    using C = PanelCollection;
    const struct {
        C collection;
        const char* name;
        D designer;
        const char* title;
    } cases[] = {
        {C::Acf, "Asi", D::Flight, "Flight instrument settings"},
        {C::Glass, "PFD", D::Flight, "Flight instrument settings"},
        {C::Nav, "HSInd", D::Flight, "Flight instrument settings"},
        {C::Tape, "tpN1", D::Tape, "Engine instrument settings"},
        {C::Misc, "AutoP", D::Misc, "No advanced options here"},
        {C::Radio, "NavCom", D::Misc, "Advanced settings: NavCom"},
        {C::Eng, "N1", D::Engine, "Advanced settings: N1"},
        {C::Fuel, "SFuel", D::Engine, "Advanced settings: SFuel"},
        {C::Dig, "dgN1", D::Digital, "Advanced Digital settings"},
        {C::Eng, "EngInd", D::None, nullptr},
        {C::VB, "MfdLabel", D::None, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesignerLauncher::For(c.collection, QString::fromLatin1(c.name)), c.designer);
        ScopedScriptedDialogs dialogs;
        TridomoModel model;
        model.SetNeedles(1);
        FakeAGauge box{QString::fromLatin1(c.name)};
        FakeDesignerSession session;
        session.Name = QString::fromLatin1(c.name);
        const bool twoD = c.designer == D::Tape || c.designer == D::Misc || c.designer == D::Digital;
        session.Model = twoD ? nullptr : &model;
        session.Box = twoD ? &box : nullptr;
        session.FunctionList = QStringLiteral("/nonexistent/funlist.txt");
        EXPECT_EQ(DesignerLauncher::Open(c.collection, session), QDialog::Rejected);
        ASSERT_EQ(session.Returns.size(), 1u);
        EXPECT_FALSE(session.Returns[0].Ok);
        if (c.title)
            EXPECT_EQ(dialogs->modalWindows, std::vector<QString>({QString::fromLatin1(c.title)}));
        else
            EXPECT_TRUE(dialogs->modalWindows.empty());
    }
}
