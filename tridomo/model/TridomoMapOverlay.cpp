// The map overlay operations of TridomoModel: they fill the map symbols,
// lines and labels of one update through the element properties.
#include <algorithm>
#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/model/GaugeNames.h"
#include "tridomo/model/TridomoModel.h"
#include "tridomo/model/modPublic.h"

namespace {

template <typename T>
const T& At(std::span<const T> values, size_t i)
{
    if (i >= values.size())
        throw RuntimeError(ErrSubscript);
    return values[i];
}

int16_t Count(size_t entries)
{
    if (entries > 32767)
        throw RuntimeError(ErrOverflow);
    return static_cast<int16_t>(entries);
}

}  // namespace

bool TridomoModel::SetSymbols(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                              std::span<const float> y, std::span<const QString> NavType, float Crs,
                              std::span<const bool> Valid)
{
    SymbolTablesResized(static_cast<int>(NavType.size()));
    FillSymbols(Opa, Clr, X, y, NavType, {}, Crs, {}, Valid, false);
    return true;
}

bool TridomoModel::SetSymbols_6(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                                std::span<const float> y, std::span<const QString> NavType,
                                std::span<const float> NavRot, float Crs, std::span<const float> NavLgt,
                                std::span<const bool> Valid)
{
    SymbolTablesResized(static_cast<int>(NavType.size()));
    FillSymbols(Opa, Clr, X, y, NavType, NavRot, Crs, NavLgt, Valid, true);
    return true;
}

void TridomoModel::FillSymbols(std::span<const int16_t> Opa, std::span<const int32_t> Clr, std::span<const float> X,
                               std::span<const float> y, std::span<const QString> NavType,
                               std::span<const float> NavRot, float Crs, std::span<const float> NavLgt,
                               std::span<const bool> Valid, bool extended)
{
    SetSymbols(Count(NavType.size()));
    const float turn = static_cast<float>(static_cast<double>(Crs) * modPublic::kDegreeFactor);
    for (size_t i = 0; i < NavType.size(); ++i) {
        const int16_t index = static_cast<int16_t>(i);
        clsShapes3D& symbol = symbolElements_.Let(index);
        symbol.ClassType = QStringLiteral("Symbol");
        symbol.ClassID = index;
        SetSymbolID(index);
        SetSymbolOn(At(Valid, i));
        SetSymbolImage(mapBitmapPath_ + SymbolFromLib(NavType[i]).ToText());
        SetHasSymbolImage(GaugeNames::IsImageFile(SymbolImage()));
        SetSymbolOpacity(At(Opa, i));
        SetSymbolColor(At(Clr, i));
        double height = 4.42;
        if (extended && At(NavLgt, i) > 0)
            height = static_cast<double>(NavLgt[i]) * 0.104 * 17;
        SetSymbolHeight(height);
        SetSymbolWidth(4.42);
        if (extended)
            SetSymbolVar(At(NavRot, i));
        SetSymbolFlag(true);
        float px = At(X, i);
        float py = At(y, i);
        RotatePoint(px, py, turn);
        symbol.QuadD3DX = px;
        symbol.QuadD3DY = py;
    }
}

bool TridomoModel::SetLines(std::span<const float> LX1, std::span<const float> LY1, std::span<const float> LX2,
                            std::span<const float> LY2, std::span<const float> LCrs, float,
                            std::span<const int16_t> LOpa, std::span<const int32_t> LClr, std::span<const bool> LValid)
{
    LineTablesResized(static_cast<int>(LX1.size()));
    SetLines(Count(LX1.size()));
    const QString image = vantrelPath_ + QStringLiteral("\\MBmp\\line.png");
    for (size_t i = 0; i < LX1.size(); ++i) {
        SetLineID(static_cast<int16_t>(i));
        SetLineOn(At(LValid, i));
        SetLineOpacity(At(LOpa, i));
        SetLineColor(At(LClr, i));
        SetLineWidth(0.2);
        SetLineX1(LX1[i]);
        SetLineY1(At(LY1, i));
        SetLineX2(At(LX2, i));
        SetLineY2(At(LY2, i));
        SetLineCourse(At(LCrs, i));
        SetLineImage(image);
        SetHasLineImage(GaugeNames::IsImageFile(image));
        SetLineFlag(true);
    }
    return true;
}

bool TridomoModel::SetLines_6(std::span<const float> LX1, std::span<const float> LY1, std::span<const float> LX2,
                              std::span<const float> LY2, std::span<const float> LCrs, std::span<const int16_t> LOpa,
                              std::span<const int32_t> LClr, std::span<const QString>, std::span<const int16_t> LMulti,
                              std::span<const bool> LValid)
{
    // Every array is checked and every piece counted before anything changes.
    std::vector<int16_t> pieces(LX1.size(), 1);
    int total = 0;
    for (size_t j = 0; j < LX1.size(); ++j) {
        (void)At(LY1, j), (void)At(LX2, j), (void)At(LY2, j), (void)At(LCrs, j), (void)At(LOpa, j), (void)At(LClr, j),
            (void)At(LValid, j);
        const int16_t multi = At(LMulti, j);
        if (multi != 0) {
            const double dx = Fix(std::fabs(static_cast<double>(LX1[j]) - LX2[j]));
            const double dy = Fix(std::fabs(static_cast<double>(LY1[j]) - LY2[j]));
            const int16_t sx = CInt(dx * multi);
            const int16_t sy = CInt(dy * multi);
            pieces[j] = std::max<int16_t>(std::max(sx, sy), 1);
        }
        total += pieces[j];
    }
    SetLines(Count(static_cast<size_t>(total)));
    int16_t k = 0;
    auto piece = [&](size_t j, float x1, float y1, float x2, float y2, int32_t colour) {
        SetLineID(k++);
        SetLineOn(LValid[j]);
        SetLineOpacity(LOpa[j]);
        SetLineWidth(0.2);
        SetLineColor(colour);
        SetLineX1(x1);
        SetLineY1(y1);
        SetLineX2(x2);
        SetLineY2(y2);
        SetLineCourse(LCrs[j]);
    };
    for (size_t j = 0; j < LX1.size(); ++j) {
        if (LMulti[j] == 0) {
            piece(j, LX1[j], LY1[j], LX2[j], LY2[j], LClr[j]);
            continue;
        }
        const int q = pieces[j];
        const float hx = (LX1[j] - LX2[j]) / static_cast<float>(q);
        const float hy = (LY1[j] - LY2[j]) / static_cast<float>(q);
        auto pointX = [&](int m) { return m == q ? LX1[j] : LX2[j] + static_cast<float>(m) * hx; };
        auto pointY = [&](int m) { return m == q ? LY1[j] : LY2[j] + static_cast<float>(m) * hy; };
        // From the end point back: black first, then the line's colour.
        for (int m = 0; m < q; ++m)
            piece(j, pointX(m + 1), pointY(m + 1), pointX(m), pointY(m), m % 2 ? LClr[j] : 0);
    }
    LineTablesResized(Lines());
    return true;
}

bool TridomoModel::SetMapLabels(std::span<const int32_t> Clr, std::span<const int32_t> BClr, std::span<const float> X,
                                std::span<const float> y, std::span<const QString> NavID, std::span<const QString>,
                                float Crs, std::span<const bool> Valid)
{
    MapLabelTablesResized(static_cast<int>(NavID.size()));
    SetMapLabels(Count(NavID.size()));
    const float turn = static_cast<float>(static_cast<double>(Crs) * modPublic::kDegreeFactor);
    for (size_t i = 0; i < NavID.size(); ++i) {
        const int16_t index = static_cast<int16_t>(i);
        mapLabelElements_.Let(index).ClassID = index;
        SetMapLabelID(index);
        SetMapLabelOn(At(Valid, i));
        SetMapLabelColor(At(Clr, i));
        SetMapLabelBackColor(At(BClr, i));
        float px = At(X, i);
        float py = At(y, i);
        RotatePoint(px, py, turn);
        clsShapes3D& label = mapLabelElements_.Let(index);
        label.QuadD3DX = static_cast<double>(px) + static_cast<double>(navLabelOffsetX_) / 2;
        label.QuadD3DY = static_cast<double>(py) + static_cast<double>(navLabelOffsetY_) / 2;
        SetMapLabelFontID(0);
        if (!NavID[i].isEmpty())
            SetMapLabel(NavID[i]);
    }
    return true;
}

bool TridomoModel::SetMapTransformationXYR(float dX, float dY, float Crs)
{
    float x = dX;
    float y = dY;
    RotatePoint(x, y, static_cast<float>(static_cast<double>(Crs) * modPublic::kDegreeFactor));
    for (int16_t i = 0; i < symbols_; ++i) {
        SetSymbolID(i);
        SetSymbolDX(x);
        SetSymbolDY(y);
        SetSymbolValue(Crs);
    }
    for (int16_t i = 0; i < mapLabels_; ++i) {
        SetMapLabelID(i);
        SetMapLabelDX(static_cast<double>(x) + static_cast<double>(navLabelOffsetX_) / 2);
        SetMapLabelDY(static_cast<double>(y) + static_cast<double>(navLabelOffsetY_) / 2);
        SetMapLabelValue(Crs);
    }
    for (int16_t i = 0; i < lines_; ++i) {
        SetLineID(i);
        SetLineDX(x);
        SetLineDY(y);
        SetLineValue(Crs);
    }
    return true;
}

void TridomoModel::InitData()
{
    const QString path = mapBitmapPath_ + QStringLiteral("symbol.dat");
    SeqReader reader{QByteArray()};
    const QString local = ProgramPaths::ToLocalPath(path);
    if (!SeqReader::Open(local, reader)) {
        const QString message = (local.isEmpty() ? path : local) + QStringLiteral(" does not exist");
        MsgBox(message);
        throw RuntimeError(ErrFileNotFound, message);
    }
    std::vector<SymbolRow> table;
    if (!reader.Eof())
        reader.LineInput();
    while (!reader.Eof()) {
        const int line = reader.LineNumber();
        const QString text = reader.LineInput();
        // "type, image": a comma between the two, or else blanks.
        QStringList fields = text.split(QLatin1Char(','));
        if (fields.size() < 2)
            fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto field = [&](int i) {
            QString f = i < fields.size() ? TrimBlanks(fields[i]) : QString();
            if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
                f = f.mid(1, f.size() - 2);
            return f;
        };
        const QString navType = field(0);
        const QString image = field(1);
        if (navType.isEmpty())
            continue;
        // The table names files inside the map image folder only.
        if (!image.isEmpty() && !GaugeNames::IsPlainName(image)) {
            readWarnings_ << QStringLiteral("%1 line %2: \"%3\" is not a plain file name; skipped")
                                 .arg(path)
                                 .arg(line)
                                 .arg(image);
            continue;
        }
        table.push_back(SymbolRow{navType, image});
    }
    symbolTable_ = std::move(table);
}

Variant TridomoModel::SymbolFromLib(const QString& NavType) const
{
    for (auto row = symbolTable_.rbegin(); row != symbolTable_.rend(); ++row)
        if (row->navType == NavType)
            return Variant::FromText(row->image);
    return Variant();
}
