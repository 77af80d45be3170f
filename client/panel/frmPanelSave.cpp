// The panel window's savers: one gauge or label after a move or a set-up,
// the whole panel after the panel settings applied offsets, and every gauge
// again for another screen resolution. 3D gauges go to their definition
// files, 2D gauges and labels to their own files; each file is written whole
// to a temporary file and renamed, so a failed save leaves the old one.
#include <QDir>
#include <QLabel>
#include <cmath>
#include "client/panel/BoxFileWriter.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/TridomoSaver.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "client/state/LabelColourPair.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/IAGauge.h"
#include "tridomo/control/UserTridomo.h"

namespace {

constexpr int kObjectLacksMember = 438;

// Collections and what lives in them: 3D gauges but for the two 2D engine
// boxes.
bool IsEngineBox(const QString& name) { return name == QLatin1String("EngInd") || name == QLatin1String("EngAnn"); }

int32_t Ole(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

int16_t Whole(double v)
{
    const double n = std::nearbyint(v);
    if (!(n >= -32768 && n <= 32767))
        throw RuntimeError(ErrOverflow);
    return static_cast<int16_t>(n);
}

void Save(const SeqWriter& out, const QString& path)
{
    if (!out.SaveAs(path))
        throw RuntimeError(ErrPathFileAccess);
}

BoxFileWriter::LabelValues ValuesOf(const QLabel& label)
{
    BoxFileWriter::LabelValues v;
    v.Tag = label.property("Tag").toString();
    v.Top = label.y();
    v.Left = label.x();
    v.Height = label.height();
    v.Width = label.width();
    const QFont f = label.font();
    v.Font = {f.family(), static_cast<float>(f.pointSizeF()), f.bold(), f.italic(), f.strikeOut(), f.underline()};
    v.ForeColor = Ole(label.palette().color(QPalette::WindowText));
    v.BackColor = Ole(label.palette().color(QPalette::Window));
    v.Caption = label.text();
    // The tool tip holds the colour pair when the label has one; otherwise
    // it shows the label's tag, which is no colour.
    v.ColourPair = LabelColourPair::IsPair(label.toolTip()) ? label.toolTip() : QString();
    return v;
}

}  // namespace

void frmPanel::SaveBatch()
{
    // Readouts and tapes move with the rest of the panel.
    for (const PanelCollection c :
         {PanelCollection::Glass, PanelCollection::Acf, PanelCollection::Eng, PanelCollection::Nav,
          PanelCollection::Radio, PanelCollection::Misc, PanelCollection::Fuel, PanelCollection::Dig,
          PanelCollection::Tape, PanelCollection::VB})
        SaveAllGauges(c);
}

void frmPanel::SaveAllGauges(PanelCollection c)
{
    WriteLog(QStringLiteral("Save all gauges"));
    const std::vector<QWidget*> members = Collection(c);
    for (QWidget* w : members) {
        cntgauge = w;
        bool label = false;
        for (QWidget* l : Collection(PanelCollection::VB))
            if (l->objectName() == w->objectName()) {
                label = true;
                break;
            }
        if (auto* asLabel = qobject_cast<QLabel*>(w); label && asLabel)
            SaveVBCont(asLabel);
        else
            SaveGauges(w, 1, 1);
    }
}

bool frmPanel::SaveGauges(QWidget* gauge, float V, float H)
{
    if (!gauge)
        return false;
    WriteLog(QStringLiteral("Save gauges"));
    const QString name = gauge->objectName();
    const auto in = [&](PanelCollection c) {
        for (QWidget* w : Collection(c))
            if (w->objectName() == name)
                return true;
        return false;
    };
    const bool glass = in(PanelCollection::Glass), acf = in(PanelCollection::Acf), nav = in(PanelCollection::Nav),
               fuel = in(PanelCollection::Fuel), misc = in(PanelCollection::Misc), radio = in(PanelCollection::Radio),
               eng = in(PanelCollection::Eng), dig = in(PanelCollection::Dig), tape = in(PanelCollection::Tape);
    auto* tridomo = qobject_cast<UserTridomo*>(gauge);
    const bool is3D = (glass || acf || nav || eng || fuel) && !IsEngineBox(name);
    const SaveOffsets o = saveOffsets_;
    try {
        if (gauge->isEnabled()) {
            if (o.Zero) {
                gauge->move(0, 0);
                if (tridomo) {
                    tridomo->SetControlTop(0);
                    tridomo->SetControlLeft(0);
                }
            } else if (is3D && tridomo) {
                tridomo->SetControlTop(Whole(double(gauge->y()) + o.Y));
                tridomo->SetControlLeft(Whole(double(gauge->x()) + o.X));
            } else if (!is3D) {
                gauge->move(Whole(double(gauge->x()) + o.X), Whole(double(gauge->y()) + o.Y));
            }
        }
        const int index = gauge->property("index").toInt();
        if (is3D) {
            if (!tridomo)
                throw RuntimeError(kObjectLacksMember);
            TridomoSaver::Family family = TridomoSaver::Family::Engine;
            QString file = name + QString::number(index + 1);
            if (glass) {
                family = TridomoSaver::Family::Glass;
                file = name == QLatin1String("ND") ? name + tridomo->ModeId() : name;
            } else if (acf) {
                family = TridomoSaver::Family::Aircraft;
                file = name;
            } else if (nav) {
                family = TridomoSaver::Family::Nav;
                file = name;
            }
            TridomoSaver::SaveGauge(*tridomo, family, GaugeFilePath(file), V, H);
            return true;
        }
        if (!(eng || radio || misc || dig || tape))
            return true;
        auto* box = dynamic_cast<IAGauge*>(gauge);
        if (!box)
            throw RuntimeError(kObjectLacksMember);
        const ClientGlobals& g = Globals();
        BoxFileWriter::Context c;
        c.V = V;
        c.H = H;
        c.PanelGaugeColor = colours_.PanelGaugeColor;
        if (g.DecimalSeparator.size() == 1) {
            c.Decimal = g.DecimalSeparator.at(0);
            c.Thousands = c.Decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        }
        const QVariant own = gauge->property("radioOffset");
        c.RadioOffset = own.isValid() ? own.toInt() : radioOffset_;
        c.RadioDigitsOnly = radioDigitsOnly_;
        if (radio) {
            const QVariant fileHeight = gauge->property("fileHeight");
            if (fileHeight.isValid() && gauge->height() == gauge->property("layoutHeight").toInt())
                c.RadioHeight = fileHeight.toDouble();
        }
        c.ControlLightsInvert = g.CntlsInvertColors;
        c.BoxCode = [](int i) -> int16_t {
            ClientGlobals& globals = Globals();
            globals.Eng.SetAnnCapID(int16_t(i));
            const QString caption = globals.Eng.AnnCaptions();
            for (const auto& row : globals.FunctionList)
                if (row[0] == caption)
                    return Whole(row[1].toDouble());
            return 0;
        };
        SeqWriter out;
        if (eng)
            BoxFileWriter::WriteIndicator(out, *box, c);
        else if (radio)
            BoxFileWriter::WriteRadio(out, *box, c);
        else if (misc)
            BoxFileWriter::WriteMisc(out, *box, c);
        else if (name.startsWith(QLatin1String("dg")))
            BoxFileWriter::WriteReadout(out, *box, c);
        else
            BoxFileWriter::WriteTape(out, *box, c);
        Save(out, BoxFilePath(gauge));
        return true;
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Save gauges: "), e.Description());
    } catch (const AGaugeError& e) {
        Report(QStringLiteral("Save gauges: "), QString::fromUtf8(e.what()));
    }
    return false;
}

void frmPanel::SaveVBCont(QLabel* label)
{
    if (!label)
        return;
    try {
        if (label->isEnabled()) {
            if (saveOffsets_.Zero)
                label->move(0, 0);
            else
                label->move(Whole(double(label->x()) + saveOffsets_.X), Whole(double(label->y()) + saveOffsets_.Y));
        }
        SeqWriter out;
        BoxFileWriter::WriteLabel(out, ValuesOf(*label));
        Save(out, BoxFilePath(label));
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Save VBC: "), e.Description());
    }
}

void frmPanel::ConvVBCont(QLabel* label, float V, float H)
{
    if (!label)
        return;
    try {
        SeqWriter out;
        BoxFileWriter::WriteLabel(out, ValuesOf(*label), V, H);
        Save(out, BoxFilePath(label));
    } catch (const RuntimeError& e) {
        Report(QStringLiteral("Save VBC: "), e.Description());
    }
}

void frmPanel::convertgauges(PanelCollection c, float newHeight, float newWidth)
{
    if (SourceXRes <= 0 || SourceYRes <= 0) {
        WriteLog(QStringLiteral("Convert gauges: the panel's design size is 0, nothing converted"));
        return;
    }
    const float V = newHeight / SourceYRes;
    const float H = newWidth / SourceXRes;
    const std::vector<QWidget*> members = Collection(c);
    if (!members.empty() && qobject_cast<QLabel*>(members.front())) {
        for (QWidget* w : members) {
            cntgauge = w;
            ConvVBCont(qobject_cast<QLabel*>(w), V, H);
        }
        return;
    }
    for (QWidget* w : members) {
        cntgauge = w;
        SaveGauges(w, V, H);
    }
}
