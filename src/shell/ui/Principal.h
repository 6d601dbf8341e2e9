#pragma once
// The main window. It binds to the run's environment (and, later, to the open declaration);
// it shows and forwards, the logic lives in the core libraries.

#include "shell/Ambiente.h"

#include <QMainWindow>

namespace tavro {

class TfrmTavro : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmTavro(const Ambiente& ambiente, QWidget* parent = nullptr);
    const Ambiente& ambiente() const { return ambiente_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    const Ambiente& ambiente_;
};

}  // namespace tavro
