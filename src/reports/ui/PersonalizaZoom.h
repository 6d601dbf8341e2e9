#pragma once
// The custom-zoom dialog: "Zoom:" as a whole number, OK and "Cancelar". It holds one zoom,
// set by its caller before showing (0 when not set); OK reads the edit's number (kept within
// the zoom limits), shows it back in the edit and keeps it as the dialog's zoom.

#include <QDialog>

namespace tavro {

class TNumberEdit;

class TfrmPersonalizaZoom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPersonalizaZoom(int zoom = 0, QWidget* parent = nullptr);

    int zoom() const { return zoom_; }
    TNumberEdit* edtZoom() const { return edtZoom_; }

    void accept() override;

private:
    TNumberEdit* edtZoom_;
    int zoom_;
};

}  // namespace tavro
