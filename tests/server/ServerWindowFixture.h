#pragma once
// A real server window over a cockpit folder B737 in a fresh program folder;
// each test writes Kordex.ini and whatever else it needs before Window().
#include "ServerTestSupport.h"
#include "platform/shares/Shares.h"
#include "server/shell/frmMainClient.h"

class ServerWindowFixture : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        Shares::SetShareRoot(home.File("net"));
        home.Write("Cockpits/B737/sound.cfg", "20,0.2,100,20,0.2,100,50,50\r\n10,1,1,1,1\r\n");
    }
    void TearDown() override
    {
        delete w;
        ServerTest::TearDown();
    }
    frmMainClient* Window()
    {
        AttachServerWindow(nullptr);
        w = new frmMainClient;
        return w;
    }
    frmMainClient* w = nullptr;
};
