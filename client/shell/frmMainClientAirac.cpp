// Flightplan > Update AIRAC.
#include <QApplication>
#include <QLineEdit>
#include "client/fms/FmsHost.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/AiracUpdate.h"
#include "common/navdb/clsNav.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

void frmMainClient::UpdateAirac()
{
    // CheckServerShare accepts only a host name in the box, so the folder
    // below can only be that host's Data share under the share root.
    if (!CheckServerShare()) {
        MsgBox(QStringLiteral("Update AIRAC failed, is your Kordex share present?"), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        return;
    }
    const QString source = ProgramPaths::ToLocalPath("\\\\" + txtHost->text() + "\\Kordex\\Data");
    WriteLog(QStringLiteral("Checking file/directory access on AIRAC path..."));
    AiracUpdate update(ProgramPaths::InProgramFolder(QStringLiteral("FMS/db")), source);
    QString message;
    if (!update.CheckCycleInfo(&message)) {
        MsgBox(message, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Vantrel"), this);
        return;
    }
    update.RemoveTermsOfUse();
    MsgBox(QStringLiteral("About to update AIRAC, this will take some time, please wait..."), MsgButtons::Ok,
           MsgIcon::None, QString(), this);

    const auto import = [&](bool acceptSmaller) {
        clsNav nav(update.NavDatabase());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const AiracImport::Result r = nav.UpdateFromAirac(
            source,
            [this](const QString& text) {
                show();
                SetStatusText(1, text);
                repaint();
            },
            acceptSmaller);
        QApplication::restoreOverrideCursor();
        return r;
    };
    AiracImport::Result result = import(false);
    // A set much smaller than the one in use is taken only when the user
    // says it is meant (a cut download would otherwise shrink the world).
    if (result.Shrunk && MsgBox(result.Error + QStringLiteral("\n\nImport the smaller set anyway?"), MsgButtons::YesNo,
                                MsgIcon::Question, QString(), this) == MsgResult::Yes)
        result = import(true);
    else if (result.Shrunk)
        return;
    // The cycle is recorded only for a database that was built from it.
    if (result.Ok && !update.WriteCycle(&message))
        SetStatusText(2, message);
    if (result.Ok) {
        const QString cycle = clsIniRw()
                                  .ReadKey(QStringLiteral("Ident"), QStringLiteral("NavData"),
                                           ProgramPaths::InProgramFolder(QStringLiteral("FMS/db/dbase.ini")))
                                  .ToText();
        WriteLog(QStringLiteral("%1: cycle %2 from %3, %4 navaids, %5 airports, %6 runways, %7 fixes, %8 routes")
                     .arg(AiracImport::FinalStatus(result), cycle, source)
                     .arg(result.Navaids)
                     .arg(result.Airports)
                     .arg(result.Runways)
                     .arg(result.Fixes)
                     .arg(result.Routes));
    }
    // The new file replaced the old one: the open handles move onto it.
    if (result.Ok) {
        if (fmsHost_)
            fmsHost_->ReopenNavDb();
        if (Panel())
            Panel()->NdMap().ReopenNavData();
    }
    if (!result.Ok)
        MsgBox(result.Error, MsgButtons::Ok, MsgIcon::Critical, QString(), this);
}
