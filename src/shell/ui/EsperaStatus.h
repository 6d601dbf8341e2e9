#pragma once
// The status window of long operations and the wait window of the verification run.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tavro {

// "TAVRO": one panel with the status text, shown without being modal while the main window is
// disabled.
class TfrmStatus : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    QString texto() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    friend void MostraStatus(TfrmStatus* janela, const QString& texto);
    QLabel* painel_;
};

// Sets the text, brings the window to the front and lets pending paint messages run, so the
// text is visible before the long operation goes on.
void MostraStatus(TfrmStatus* janela, const QString& texto);

// "Verificação dos dados": a label and "&Cancelar", which calls the owner's callback. Esc and
// the window's close request do the same; the owner closes the window when its operation has
// stopped (it never closes itself, so the operation never runs without it).
class TfrmEspera : public QDialog {
    Q_OBJECT
public:
    TfrmEspera(const QString& titulo, const QString& texto, std::function<void()> aoCancelar,
               QWidget* parent = nullptr);

    QPushButton* btnCancelar() const { return cancelar_; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void cancela();

    QPushButton* cancelar_;
    std::function<void()> aoCancelar_;
};

}  // namespace tavro
