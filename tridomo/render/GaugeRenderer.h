#pragma once
#include <QCache>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tridomo/model/TridomoModel.h"
#include "tridomo/render/D3DXMath.h"
#include "tridomo/render/GaugeDevice.h"

// The drawing of one gauge from its model: builds every element's quads and
// textures (InitScale), rebuilds the elements whose dirty flag is raised and
// draws the gauge layer by layer (Render, DrawGauge).
//
// Without a device InitScale still lays out every element (texts are
// measured, no texture is made), so hosts and tests can use the geometry;
// Render needs the device and raises object variable not set (91) without
// one. Errors are raised as RuntimeError: the run stops at the first one.
class GaugeRenderer {
public:
    struct TextureTables {
        std::vector<TextureRef> PictureTextures = std::vector<TextureRef>(3);  // back, mask, frame
        std::vector<TextureRef> ElementTextures;
        std::vector<TextureRef> TicTextures;
        std::vector<TextureRef> SymbolTextures;  // map elements: the element's own index
        std::vector<TextureRef> LineTextures;
        std::vector<TextureRef> MapLabelTextures;
    };

    explicit GaugeRenderer(TridomoModel& model);
    GaugeRenderer(const GaugeRenderer&) = delete;
    GaugeRenderer& operator=(const GaugeRenderer&) = delete;

    // The device, and the camera and projection that every frame starts from.
    void SetDevice(std::unique_ptr<GaugeDevice> device);
    GaugeDevice* Device() const { return device_.get(); }
    // Textures belong to a device: a new device starts with empty tables.
    void DropTextures();

    void InitScale();
    void Render();
    void DrawGauge(int16_t DrawID);

    // The world transform: uniform scale Sc about the origin, the turn
    // (Rz about z, clockwise on the screen, then Rx about x, then Ry about y)
    // about (Cx, Cy, Cz), then the move by (Tx, Ty, Tz).
    void Transform3D(float Rx, float Ry, float Rz, float Sc, float Tx, float Ty, float Tz, float Cx, float Cy,
                     float Cz);
    // Applied after what the world transform holds.
    void Transform3DZRaw(float RA);
    void TransLate3DRaw(float X, float y, float z);
    const D3DXMATRIX& World() const { return world_; }

    // The map methods give the map tables n empty slots (symbols, lines) or
    // keep the textures of the kept map labels.
    void ResetSymbolTextures(int n);
    void ResetLineTextures(int n);
    void ResizeMapLabelTextures(int n);

    const TextureTables& Textures() const { return tables_; }

private:
    enum class Build { First, Again };

    const ScaleEntry& Scale(int16_t id);
    TextureRef Picture(const QString& storedPath, int side, TextureFilter filter);
    TextureRef SharedPicture(const char* file);
    float TextStep(int16_t font, const QString& text, uint32_t colour, uint32_t back, std::vector<TextureRef>& table,
                   int slot, const QString& align);
    static void Put(std::vector<TextureRef>& table, int slot, TextureRef texture);
    static uint32_t Argb(int32_t colour) { return static_cast<uint32_t>(colour); }

    void BuildPicture(std::optional<clsShapes3D>& element, double half, bool has, const QString& file, int entry,
                      uint32_t colour);
    void BuildTicRing(int16_t i, int& slot, Build build);
    void BuildAnnular(int16_t i, int slot);
    void BuildNeedle(int16_t i, int slot);
    void BuildBug(int16_t i, int slot);
    void BuildHub(int16_t i, int slot);
    void BuildCaption(int16_t i, int slot);
    void BuildReadout(int16_t i, int slot, Build build);
    void BuildMapLabel(int16_t i);
    void BuildIcon(int16_t i, int slot);
    void BuildSymbol(int16_t i);
    void BuildLine(int16_t i);

    void Place(int16_t mode, double value, double second, const ScaleEntry& scale);
    // The turn a tic ring is drawn at in this frame (see Shown).
    double RingTurn(int16_t i) const;
    double RingOrthoTurn(int16_t i) const;
    void ChooseRingTurns();
    // Where a tic ring (a drum, a tape) or a bug was drawn and what its
    // value was at the last frame. Neither is smoothed, so a value that
    // wanders in its last digits would move it by a small part of a pixel
    // every frame, which shows nothing and costs a whole drawing of the
    // gauge: while its points move by less than kUnseenMove pixels from
    // where they were drawn, it is drawn there again (the bugs on a ring
    // with it). A value that holds still from one frame to the next is
    // drawn where it is.
    struct Shown {
        bool drawn = false;
        int16_t normal = 0;
        double turn = 0, ortho = 0;          // drawn at
        double lastTurn = 0, lastOrtho = 0;  // the value at the last frame
    };
    // What an element's own turns are placed on: Place takes
    // (turn + own turn, ortho + orthoSign x own ortho).
    struct Offset {
        double turn = 0, ortho = 0, orthoSign = 1;
    };
    // The own turns to draw an element at, given its own (turn, ortho):
    // where it was drawn while that shows no move.
    std::pair<double, double> Hold(Shown& shown, int16_t mode, int16_t scaleId, double turn, double ortho,
                                   const std::vector<const clsShapes3D*>& elements, const Offset& by);
    float MoveInPixels(int16_t mode, const ScaleEntry& scale, const Shown& shown, double turn, double ortho,
                       const std::vector<const clsShapes3D*>& elements, const Offset& by);
    void ClipTo(const ScaleEntry& scale);
    void Unclip();
    void DrawShape(const clsShapes3D& e);
    void DrawShapes(const clsShapes3D& e);
    void DrawTexturedShapes(const clsShapes3D& e, const std::vector<TextureRef>& table);
    void DrawSingleTexturedShapes(const clsShapes3D& e, const std::vector<TextureRef>& table);
    // A map line's quad drawn where it runs clear of the boxes and, with a
    // radius above 0, inside the circle (x, y, radius) (in world units, as
    // the world transform now places it).
    void DrawLineClear(const clsShapes3D& line, const std::vector<TextureRef>& table,
                       const std::vector<std::array<float, 4>>& boxes, const std::array<float, 3>& circle);
    void SetTexture(const TextureRef& texture);

    TridomoModel& m_;
    std::unique_ptr<GaugeDevice> device_;
    TextureTables tables_;
    D3DXMATRIX world_;  // all zero until the first Transform3D
    // The boxes of the figures of scale 0's flat rings drawn in this frame
    // so far (left, bottom, right, top in world units).
    std::vector<std::array<float, 4>> figureBoxes_;
    D3DXMATRIX standardProjection_;
    float lastWidthRatio_ = 0;
    // The text texture each table's slot holds and what it was drawn from:
    // a text drawn as before keeps its texture, so a frame whose texts did
    // not change is the frame before it and is neither drawn nor painted.
    struct TextMade {
        std::weak_ptr<GaugeTexture> texture;
        QString from;
    };
    std::map<std::pair<const void*, int>, TextMade> textsMade_;
    // The text textures used last, by what they were drawn from: a text
    // that moves to another slot (a rose's figures as it turns) or comes
    // back takes its picture again rather than drawing it anew.
    QCache<QString, TextureRef> recentTexts_{64};
    // Where each picture named in the gauge's file was found, while its
    // picture could be made from there: a band or an icon rebuilt on every
    // record does not look its folders through again each time.
    QHash<QString, QString> localPaths_;
    std::vector<Shown> ringsShown_;
    std::vector<Shown> bugsShown_;
    bool ringTurnsChosen_ = false;
    D3DXMATRIX view_;
};
