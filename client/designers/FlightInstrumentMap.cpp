#include "client/designers/FlightInstrumentMap.h"

namespace {

int F(Txt t) { return static_cast<int>(t); }
int F(Clr c) { return static_cast<int>(c); }
int F(Chk c) { return static_cast<int>(c); }

MapRow Row(Dir dir, Elem elem, int first, int last, Member member, Src src, int field)
{
    return {dir, elem, first, last, member, src, field};
}

// A colour member and a swatch.
MapRow Colour(Dir dir, Elem elem, int first, int last, Member member, Clr swatch)
{
    return Row(dir, elem, first, last, member, Src::Swatch, F(swatch));
}
MapRow Colour(Dir dir, Elem elem, int index, Member member, Clr swatch)
{
    return Colour(dir, elem, index, index, member, swatch);
}
MapRow Value(Dir dir, Elem elem, int index, Member member, Src src, Txt box)
{
    return Row(dir, elem, index, index, member, src, F(box));
}
MapRow Text(Dir dir, Elem elem, int index, Member member, Txt box)
{
    return Row(dir, elem, index, index, member, Src::Text, F(box));
}
MapRow Switch(Dir dir, Elem elem, int first, int last, Member member, Chk box, Src src = Src::Check)
{
    return Row(dir, elem, first, last, member, src, F(box));
}
MapRow Fixed(Elem elem, int first, int last, Member member, double value)
{
    MapRow r = Row(Dir::Ok, elem, first, last, member, Src::Const, 0);
    r.constant = value;
    return r;
}
MapRow When(MapRow r, Cond cond, Chk box = Chk::Count)
{
    r.cond = cond;
    r.condField = F(box);
    return r;
}
MapRow Words(Elem elem, int index, Chk box, const char* on, const char* off)
{
    MapRow r = Row(Dir::Both, elem, index, index, Member::CaptionText, Src::Word, F(box));
    r.on = on;
    r.off = off;
    return r;
}

constexpr Dir L = Dir::Load;
constexpr Dir O = Dir::Ok;
constexpr Dir B = Dir::Both;

QStringList Of(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

StateRow Enable(QStringList c) { return {StateAction::Enable, std::move(c)}; }
StateRow Disable(QStringList c) { return {StateAction::Disable, std::move(c)}; }
StateRow Show(QStringList c) { return {StateAction::Show, std::move(c)}; }

const QStringList kNameUnitScalar = Of({"txtName", "txtUnit", "lblUnit", "txtScalar", "lblscalar"});
const QStringList kNeedleFrame = Of({"fraNeedle"});

void Add(std::vector<MapRow>& rows, std::initializer_list<MapRow> more) { rows.insert(rows.end(), more); }

// Both colours of a tic ring range.
void TicColours(std::vector<MapRow>& rows, int first, int last, Clr swatch)
{
    rows.push_back(Colour(O, Elem::Tic, first, last, Member::TicColor, swatch));
    rows.push_back(Colour(O, Elem::Tic, first, last, Member::TicLabelColor, swatch));
}

FlightInstrument Pfd()
{
    FlightInstrument i;
    i.names = Of({"PFD"});
    i.offered = {Enable(Of({"clrSKy", "Label1(12)", "clrEarth", "Label1(13)"})),
                 Disable(FlightInstrumentMap::Labels(0, 8))};
    i.rows = {Colour(B, Elem::Annular, 0, Member::AnnularColor, Clr::Sky),
              Colour(B, Elem::Annular, 1, Member::AnnularColor, Clr::Earth)};
    return i;
}

FlightInstrument NdCdu()
{
    FlightInstrument i;
    i.names = Of({"ND", "CDU"});
    return i;
}

FlightInstrument Asi()
{
    FlightInstrument i;
    i.names = Of({"Asi"});
    i.needleSettings = true;
    i.dataItem = true;
    i.offered = {
        Show(kNameUnitScalar),
        Enable(Of({"txtMin",     "txtVfe",    "txtVs",       "txtVno",      "txtVne",      "txtStop",    "txtMax",
                   "txtScStart", "txtScStop", "txtBlueLine", "chkBlueline", "chkAnnulars", "chkBarpole", "clrVs",
                   "clrVfe",     "clrVno",    "clrVne",      "clrBlue",     "clrTics",     "clrNeedle",  "clrTas",
                   "clrMach",    "fraNeedle", "cboParams",   "cmdSens",     "chkTas",      "chkMach"}) +
               FlightInstrumentMap::Labels(0, 9)),
        Disable(Of({"chkRedline"})), Show(kNeedleFrame)};
    const Elem A = Elem::Annular;
    auto& r = i.rows;
    // Loading: the arcs in turn, each later start replacing the earlier stop.
    const struct {
        int annular;
        Txt start, stop;
        Clr swatch;
    } arcs[] = {{0, Txt::Min, Txt::Vfe, Clr::Vfe},
                {1, Txt::Vs, Txt::Vno, Clr::Vs},
                {2, Txt::Vno, Txt::Vne, Clr::Vno},
                {3, Txt::Vne, Txt::Stop, Clr::Vne}};
    for (const auto& arc : arcs) {
        r.push_back(Value(L, A, arc.annular, Member::AnnularStart, Src::Number, arc.start));
        r.push_back(Value(L, A, arc.annular, Member::AnnularStop, Src::Number, arc.stop));
        const Txt back = arc.annular == 0 ? Txt::Vfe : arc.start;
        r.push_back(Value(L, A, arc.annular, Member::AnnularColor, Src::TextBack, back));
        if (arc.annular == 3)
            r.push_back(Value(L, A, 3, Member::AnnularColor, Src::TextBack, Txt::Stop));
        r.push_back(Colour(L, A, arc.annular, Member::AnnularColor, arc.swatch));
        if (arc.annular == 2)
            r.push_back(Switch(L, A, 2, 2, Member::AnnularOn, Chk::Annulars));
    }
    Add(r, {
               Value(L, Elem::Scale, kNeedleScale, Member::ScaleMax, Src::Number, Txt::Max),
               Value(L, Elem::Scale, kNeedleScale, Member::ScaleStartAngle, Src::Degrees, Txt::ScStart),
               Value(L, Elem::Scale, kNeedleScale, Member::ScaleStopAngle, Src::Degrees, Txt::ScStop),
               Switch(L, Elem::Needle, 1, 1, Member::NeedleOn, Chk::Barpole),
               Text(L, Elem::Caption, 0, Member::CaptionText, Txt::Name),
               Text(L, Elem::Caption, 5, Member::CaptionText, Txt::Unit),
               Colour(L, Elem::Tic, 0, Member::TicColor, Clr::Tics),
               Colour(L, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
               Colour(L, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
               Colour(L, Elem::Caption, 2, Member::CaptionColor, Clr::Tas),
               Colour(L, Elem::Caption, 4, Member::CaptionColor, Clr::Mach),
               Switch(L, A, 4, 4, Member::AnnularOn, Chk::Blueline),
               Value(L, A, 4, Member::AnnularStart, Src::Number, Txt::BlueLine),
               Colour(L, A, 4, Member::AnnularColor, Clr::Blue),
               Switch(L, Elem::Flag, 0, 0, Member::TasFlag, Chk::Tas),
               Switch(L, Elem::Flag, 0, 0, Member::MachFlag, Chk::Mach),
           });

    // OK: the arcs meet where "Vno" and "Vne" say.
    r.push_back(Switch(O, A, 0, 3, Member::AnnularOn, Chk::Annulars));
    for (const auto& arc : arcs) {
        r.push_back(Value(O, A, arc.annular, Member::AnnularStart, Src::Number, arc.start));
        r.push_back(Value(O, A, arc.annular, Member::AnnularStop, Src::Number, arc.stop));
        r.push_back(Colour(O, A, arc.annular, Member::AnnularColor, arc.swatch));
    }
    Add(r, {
               Switch(O, A, 4, 4, Member::AnnularOn, Chk::Blueline),
               Value(O, A, 4, Member::AnnularStart, Src::Single, Txt::BlueLine),
               Row(O, A, 4, 4, Member::AnnularStop, Src::BlueStop, 0),
               Colour(O, A, 4, Member::AnnularColor, Clr::Blue),
               Value(O, Elem::Scale, kNeedleScale, Member::ScaleMax, Src::Number, Txt::Max),
               Row(O, Elem::Tic, 0, 1, Member::TicStop, Src::Number, F(Txt::Max)),
               Colour(O, Elem::Tic, 0, 1, Member::TicColor, Clr::Tics),
               Value(O, Elem::Scale, kNeedleScale, Member::ScaleStartAngle, Src::Degrees, Txt::ScStart),
               Value(O, Elem::Scale, kNeedleScale, Member::ScaleStopAngle, Src::Degrees, Txt::ScStop),
               Colour(O, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
               Text(O, Elem::Caption, 0, Member::CaptionText, Txt::Name),
               Text(O, Elem::Caption, 5, Member::CaptionText, Txt::Unit),
               Value(O, Elem::Needle, kBoxNeedle, Member::NeedleScalar, Src::Number, Txt::Scalar),
           });
    // The TAS and Mach indications: on with their colour, or off.
    const struct {
        int first;
        Clr swatch;
        Chk box;
        Member flag;
        int icon;
    } indications[] = {{1, Clr::Tas, Chk::Tas, Member::TasFlag, 0}, {3, Clr::Mach, Chk::Mach, Member::MachFlag, 1}};
    for (const auto& ind : indications) {
        r.push_back(Switch(O, Elem::Caption, ind.first, ind.first + 1, Member::CaptionOn, ind.box));
        r.push_back(
            When(Colour(O, Elem::Caption, ind.first + 1, Member::CaptionColor, ind.swatch), Cond::Checked, ind.box));
        r.push_back(Switch(O, Elem::Icon, ind.icon, ind.icon, Member::IconOn, ind.box));
        r.push_back(Switch(O, Elem::Flag, 0, 0, ind.flag, ind.box));
    }
    r.push_back(Switch(O, Elem::Needle, 1, 1, Member::NeedleOn, Chk::Barpole));
    return i;
}

FlightInstrument Alti()
{
    FlightInstrument i;
    i.names = Of({"Alti"});
    i.needleSettings = true;
    i.baroBox = true;
    i.offered = {Show(kNameUnitScalar + kNeedleFrame),
                 Enable(Of({"fraNeedle", "clrTics", "clrNeedle", "clrInd", "clrName"})),
                 Disable(FlightInstrumentMap::Labels(0, 8))};
    i.rows = {
        Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 0, Member::TicLabelColor, Clr::Tics),
        Colour(O, Elem::Tic, 1, Member::TicColor, Clr::Tics),
        Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Colour(O, Elem::Needle, 1, Member::NeedleColor, Clr::Needle),
        Colour(B, Elem::Caption, 1, Member::CaptionColor, Clr::Name),
        Colour(B, Elem::Caption, 0, Member::CaptionColor, Clr::Ind),
        Colour(O, Elem::Caption, 2, Member::CaptionColor, Clr::Ind),
        Fixed(Elem::Caption, 1, 1, Member::CaptionOn, 1),
        Text(B, Elem::Caption, 1, Member::CaptionText, Txt::Name),
        Fixed(Elem::Caption, 2, 2, Member::CaptionOn, 1),
        Text(B, Elem::Caption, 2, Member::CaptionText, Txt::Unit),
        When(Switch(B, Elem::Needle, 3, 3, Member::NeedleOn, Chk::Baro), Cond::BaroCodeBase),
        When(Switch(O, Elem::Needle, 4, 4, Member::NeedleOn, Chk::Baro, Src::NotCheck), Cond::BaroCodeBase),
        Value(O, Elem::Needle, kBoxNeedle, Member::NeedleScalar, Src::Number, Txt::Scalar),
    };
    return i;
}

FlightInstrument AltAsi()
{
    FlightInstrument i;
    i.names = Of({"AltAsi"});
    i.offered = {Show(kNameUnitScalar), Enable(Of({"clrTics", "clrNeedle", "clrInd", "clrName"})),
                 Disable(FlightInstrumentMap::Labels(0, 8))};
    auto& r = i.rows;
    Add(r, {
               Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
               Colour(O, Elem::Tic, 0, Member::TicLabelColor, Clr::Tics),
               Colour(O, Elem::Tic, 1, Member::TicColor, Clr::Tics),
           });
    TicColours(r, 2, 2, Clr::Tics);
    Add(r, {
               Colour(O, Elem::Tic, 3, 4, Member::TicColor, Clr::Tics),
               Colour(O, Elem::Icon, 0, 5, Member::IconColor, Clr::Tics),
               Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
               Colour(O, Elem::Hub, 0, Member::HubColor, Clr::Needle),
               Colour(B, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
               // The name is read from and written to the same caption, the one that
               // carries the name colour.
               Text(B, Elem::Caption, 0, Member::CaptionText, Txt::Name),
               Colour(O, Elem::Caption, 5, Member::CaptionColor, Clr::Name),
               Colour(B, Elem::Caption, 2, Member::CaptionColor, Clr::Ind),
               Colour(O, Elem::Caption, 4, Member::CaptionColor, Clr::Ind),
               Colour(O, Elem::Tic, 5, 9, Member::TicLabelColor, Clr::Ind),
               Text(B, Elem::Caption, 6, Member::CaptionText, Txt::Unit),
           });
    return i;
}

FlightInstrument Horizon(const char* name, bool attitude)
{
    FlightInstrument i;
    i.names = Of({name});
    i.offered = {Enable(Of({"clrTics", "clrSKy", "Label1(12)", "clrEarth", "Label1(13)"})),
                 Disable(FlightInstrumentMap::Labels(0, 8))};
    auto& r = i.rows;
    Add(r, {
               Colour(B, Elem::Tic, 18, Member::TicColor, Clr::Sky),
               Colour(B, Elem::Tic, 19, Member::TicColor, Clr::Earth),
               Colour(L, Elem::Tic, 0, Member::TicColor, Clr::Tics),
           });
    if (attitude) {
        TicColours(r, 0, 11, Clr::Tics);
        TicColours(r, 17, 17, Clr::Tics);
    } else {
        TicColours(r, 0, 17, Clr::Tics);
        r.push_back(Colour(O, Elem::Icon, 5, Member::IconColor, Clr::Tics));
    }
    return i;
}

FlightInstrument Verti()
{
    FlightInstrument i;
    i.names = Of({"Verti"});
    i.needleSettings = true;
    i.maxValueCaption = true;
    i.offered = {Show(kNameUnitScalar + kNeedleFrame), Enable(Of({"fraNeedle", "cmdSens", "txtMax", "Label1(6)"})),
                 Disable(FlightInstrumentMap::Labels(0, 5) + Of({"Label1(7)", "Label1(8)", "Label1(10)", "clrInd"}))};
    auto& r = i.rows;
    Add(r, {
               Text(L, Elem::Caption, 0, Member::CaptionText, Txt::Name),
               Text(L, Elem::Caption, 1, Member::CaptionText, Txt::Unit),
               Colour(L, Elem::Tic, 0, Member::TicColor, Clr::Tics),
               Colour(L, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
               Colour(L, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
               // Scale 0 is the one OK tops; the box shows what it holds.
               Value(L, Elem::Scale, 0, Member::ScaleMax, Src::Number, Txt::Max),
               Row(O, Elem::Scale, 0, 1, Member::ScaleMax, Src::Single, F(Txt::Max)),
               Value(O, Elem::Scale, 2, Member::ScaleMin, Src::NegSingle, Txt::Max),
               Value(O, Elem::Scale, 2, Member::ScaleMax, Src::Single, Txt::Max),
               Row(O, Elem::Tic, 0, 1, Member::TicStop, Src::Single, F(Txt::Max)),
               Value(O, Elem::Tic, 2, Member::TicStart, Src::NegSingle, Txt::Max),
               Value(O, Elem::Tic, 2, Member::TicStop, Src::Single, Txt::Max),
           });
    TicColours(r, 0, 0, Clr::Tics);
    TicColours(r, 2, 2, Clr::Tics);
    Add(r, {
               Colour(O, Elem::Tic, 1, Member::TicColor, Clr::Tics),
               Colour(O, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
               Colour(O, Elem::Hub, 0, Member::HubColor, Clr::Needle),
               Colour(O, Elem::Caption, 0, 1, Member::CaptionColor, Clr::Name),
               Text(O, Elem::Caption, 0, Member::CaptionText, Txt::Name),
               Text(O, Elem::Caption, 1, Member::CaptionText, Txt::Unit),
               Value(O, Elem::Needle, kBoxNeedle, Member::NeedleScalar, Src::Number, Txt::Scalar),
           });
    return i;
}

FlightInstrument Hsi()
{
    FlightInstrument i;
    i.names = Of({"HSInd"});
    i.offered = {Enable(Of({"chkTTG", "clrTics", "clrNeedle"})), Disable(Of({"clrInd", "clrName"})),
                 Disable(FlightInstrumentMap::Labels(0, 11)), Enable(Of({"Label1(9)", "Label2"}))};
    i.rows = {
        Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 0, Member::TicLabelColor, Clr::Tics),
        Colour(O, Elem::Tic, 1, 2, Member::TicColor, Clr::Tics),
        Colour(L, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Switch(B, Elem::Flag, 0, 0, Member::TtgFlag, Chk::Ttg),
        Row(O, Elem::Caption, 2, 2, Member::CaptionText, Src::TtgWord, 0),
    };
    return i;
}

FlightInstrument DirInd()
{
    FlightInstrument i;
    i.names = Of({"DirInd"});
    i.offered = {Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "Label1(11)", "clrInd", "clrName"}))};
    i.rows = {
        Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 0, Member::TicLabelColor, Clr::Tics),
        Colour(O, Elem::Tic, 1, 2, Member::TicColor, Clr::Tics),
        Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Colour(O, Elem::Needle, 1, Member::NeedleColor, Clr::Needle),
        Colour(O, Elem::Hub, 0, 1, Member::HubColor, Clr::Tics),
    };
    return i;
}

FlightInstrument AdfInd()
{
    FlightInstrument i;
    i.names = Of({"AdfInd"});
    i.needleSettings = true;
    i.offered = {Enable(Of({"chkRmi"})),
                 Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "Label1(11)", "clrInd", "clrName"}))};
    i.rows = {
        Switch(B, Elem::Gauge, 0, 0, Member::RmiMode, Chk::Rmi),
        Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 1, 2, Member::TicColor, Clr::Tics),
        Colour(B, Elem::Bug, 0, Member::BugColor, Clr::Needle),
    };
    return i;
}

FlightInstrument Vor()
{
    FlightInstrument i;
    i.names = Of({"Vor1", "Vor2"});
    i.offered = {Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "Label1(11)", "clrInd", "clrName"}))};
    i.rows = {
        Colour(L, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 0, 6, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Caption, 0, 2, Member::CaptionColor, Clr::Tics),
        Colour(L, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Colour(O, Elem::Needle, 0, 2, Member::NeedleColor, Clr::Needle),
    };
    return i;
}

FlightInstrument RadAlt()
{
    FlightInstrument i;
    i.names = Of({"RadAlt"});
    i.needleSettings = true;
    i.offered = {Show(kNeedleFrame), Enable(Of({"fraNeedle", "clrInd"})), Disable(FlightInstrumentMap::Labels(0, 10)),
                 Enable(Of({"Label2", "Label1(11)"}))};
    i.rows = {
        Colour(B, Elem::Tic, 0, 5, Member::TicColor, Clr::Tics),
        Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Colour(L, Elem::Caption, 0, 1, Member::CaptionColor, Clr::Name),
        Colour(O, Elem::Caption, 1, Member::CaptionColor, Clr::Name),
        Colour(O, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
    };
    return i;
}

FlightInstrument FlapInd()
{
    FlightInstrument i;
    i.names = Of({"FlapInd"});
    i.offered = {Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "clrInd"})), Enable(Of({"Label1(11)"}))};
    auto& r = i.rows;
    TicColours(r, 0, 0, Clr::Tics);
    Add(r, {
               Colour(L, Elem::Annular, 0, Member::AnnularColor, Clr::Tics),
               Colour(O, Elem::Annular, 0, kAllElements, Member::AnnularColor, Clr::Tics),
               Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
               // The name swatch opens with the colour OK gives the names.
               Colour(L, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
               Colour(O, Elem::Caption, 0, 1, Member::CaptionColor, Clr::Name),
           });
    return i;
}

FlightInstrument Clock()
{
    FlightInstrument i;
    i.names = Of({"Clock1"});
    i.offered = {Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "clrInd"})), Enable(Of({"Label1(11)"}))};
    i.rows = {
        Colour(B, Elem::Tic, 0, Member::TicColor, Clr::Tics),
        Colour(O, Elem::Tic, 0, Member::TicLabelColor, Clr::Tics),
        Colour(O, Elem::Tic, 1, Member::TicColor, Clr::Tics),
        Colour(B, Elem::Needle, 0, Member::NeedleColor, Clr::Needle),
        Colour(O, Elem::Needle, 1, Member::NeedleColor, Clr::Needle),
        Fixed(Elem::Needle, 2, 2, Member::NeedleColor, 0x000000FF),
        Colour(B, Elem::Caption, 0, Member::CaptionColor, Clr::Name),
    };
    return i;
}

FlightInstrument CntInd()
{
    FlightInstrument i;
    i.names = Of({"CntInd"});
    i.offered = {Show(Of({"FraSpoiler", "FraJetstart"})),
                 Disable(FlightInstrumentMap::Labels(0, 8) + Of({"Label1(10)", "Label1(11)", "clrInd"}))};
    i.rows = {Words(Elem::Caption, 3, Chk::Heat, "CARB HEAT", "SPOILERS"),
              Words(Elem::Caption, 5, Chk::Magneto, "MAGNETO", "JET START")};
    return i;
}

FlightInstrument WetComp()
{
    FlightInstrument i;
    i.names = Of({"WetComp"});
    i.offered = {Enable(Of({"chkBubbles"}))};
    // The air bubbles are bug 0 of the wet compass.
    i.rows = {Switch(B, Elem::Bug, 0, 0, Member::BugOn, Chk::Bubbles)};
    return i;
}

FlightInstrument Meters()
{
    FlightInstrument i;
    i.names = Of({"Volts", "Amps"});
    i.needleSettings = true;
    i.dataItem = true;
    i.offered = {Show(kNeedleFrame), Enable(Of({"fraNeedle", "cboParams", "cmdSens"}))};
    return i;
}

}  // namespace

namespace FlightInstrumentMap {

QStringList Labels(int first, int last)
{
    QStringList out;
    for (int k = first; k <= last; ++k)
        out << QStringLiteral("Label1(%1)").arg(k);
    return out;
}

const std::vector<StateRow>& CommonState()
{
    static const std::vector<StateRow> rows = {
        Disable(Of({"fraNeedle", "cboParams", "cmdSens"})),
        {StateAction::Hide,
         Of({"fraNeedle", "FraSpoiler", "FraJetstart", "txtName", "txtUnit", "lblUnit", "txtScalar", "lblscalar"})},
        Disable(Of({"txtMin", "txtVs", "txtVfe", "txtVno", "txtVne", "txtStop", "txtMax", "txtScStart", "txtScStop",
                    "txtBlueLine"})),
        Enable(Of({"txtNeedlestop", "chkStop"})),
        Disable(Of({"chkRedline", "chkBlueline", "chkAnnulars", "chkBarpole", "chkBubbles"})),
        Enable(Of({"clrTics", "clrNeedle", "clrName"})),
        Disable(Of({"clrVs", "clrVfe", "clrVno", "clrVne", "clrBlue", "clrTas", "clrMach", "clrInd", "clrSKy",
                    "clrEarth", "Label1(12)", "Label1(13)"})),
        // As designed until an instrument offers them; three are never offered.
        Disable(Of({"chkTas", "chkMach", "chkRmi", "chkRoll", "chkShape", "chkTTG", "chkBaro"})),
    };
    return rows;
}

const std::vector<FlightInstrument>& Instruments()
{
    static const std::vector<FlightInstrument> all = {
        Pfd(),
        NdCdu(),
        Asi(),
        Alti(),
        AltAsi(),
        Horizon("Hori", false),
        Horizon("AInd", true),
        Verti(),
        Hsi(),
        DirInd(),
        AdfInd(),
        Vor(),
        RadAlt(),
        FlapInd(),
        Clock(),
        CntInd(),
        WetComp(),
        Meters(),
    };
    return all;
}

const FlightInstrument* Find(const QString& name)
{
    for (const FlightInstrument& i : Instruments())
        if (i.names.contains(name, Qt::CaseSensitive))
            return &i;
    return nullptr;
}

QString ElementName(Elem elem, int index)
{
    static const char* const kinds[] = {"tic ring", "needle", "caption", "annular", "icon",
                                        "hub",      "bug",    "scale",   "gauge",   "flag"};
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(kinds[static_cast<size_t>(elem)])).arg(index);
}

}  // namespace FlightInstrumentMap
