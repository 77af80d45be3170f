#pragma once

// A small helper made for one question and then released.
class clsSystem {
public:
    clsSystem();
    int DisplayX() const { return displayX_; }
    int DisplayY() const { return displayY_; }
    int DisplayColors() const { return 0; }
    // Processor speed in MHz; 0 when it cannot be read.
    long GetCPUSpeed() const;

private:
    int displayX_ = 0;
    int displayY_ = 0;
};
