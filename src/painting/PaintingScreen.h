#pragma once
// PaintingScreen: what the viewer needs of the screen in front of it — whether its palette is
// open, when the palette last closed, and opening and closing it. Any screen that offers these
// can sit behind the viewer; with none, the palette counts as closed.
class PaintingScreen {
public:
    virtual ~PaintingScreen() = default;

    virtual bool IsPaletteOpen() const = 0;
    // The time (seconds since launch) the screen was last enabled or its palette last closed.
    virtual float CloseTime() const = 0;
    virtual void OnBtnOpenPalette() = 0;
    virtual void OnBtnClosePalette() = 0;
};
