#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

// A gauge of tests/fixtures/tridomo/golden read into a control that draws
// on a recording device, with the pictures of data/Vantrel.
class RecordedGauge : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserTridomo::SetDeviceFactory([this](QSize size) {
            auto d = std::make_unique<RecordingDevice>(size);
            device = d.get();
            return d;
        });
        g = std::make_unique<UserTridomo>();
    }
    void TearDown() override
    {
        g.reset();
        UserTridomo::SetDeviceFactory({});
    }
    // Reads the gauge, sizes it as the client does and builds it.
    void Load(const QString& name, const QString& root = DataPath("Vantrel"))
    {
        g->SetVantrelPath(root);
        QString folder = QDir(root).relativeFilePath(FixturePath("tridomo/golden"));
        g->SetCockpitPath(folder.replace('/', '\\'));
        ASSERT_TRUE(g->ReadIniFile(name));
        g->SetRenderWidth(120);
        g->SetRenderHeight(120);
        g->SetDirectionX(0);
        g->SetDirectionY(1);
        ASSERT_TRUE(g->Initialise());
        g->InitScale();
    }
    // Renders one frame and returns what it drew.
    QStringList RenderOnce()
    {
        device->Reset();
        g->Render();
        return device->DrawnElements(LastScene());
    }
    int LastScene() const { return device->Draws().empty() ? 0 : device->Draws().back().scene; }
    const RecordingDevice::Draw* FirstDraw(const QString& kind, int index) const
    {
        for (const RecordingDevice::Draw& d : device->Draws())
            if (d.kind == kind && d.index == index)
                return &d;
        return nullptr;
    }

    ScopedScriptedDialogs dialogs;
    RecordingDevice* device = nullptr;
    std::unique_ptr<UserTridomo> g;
};
