#pragma once
// The notice window: a read-only text, a five-second countdown before OK may be pressed, and the
// check box "Sempre exibir este aviso". It cannot be closed while OK is held back, whatever the
// way: the title bar's button, Alt+F4, Esc, or the dialog's own reject().

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace tavro {

class TfrmExibeMensagemUsuario : public QDialog {
    Q_OBJECT
public:
    static constexpr int SegundosContagem = 5;

    TfrmExibeMensagemUsuario(const QString& texto, bool ofereceEscolha, bool temporizado,
                             bool sempreExibir, QWidget* parent = nullptr);

    bool sempreExibir() const;
    bool okHabilitado() const;
    QString textoContagem() const;
    bool contagemVisivel() const;
    // One tick of the countdown (the one-second timer calls it; tests drive it directly).
    void avancaContagem();
    // Refused during the countdown.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTextEdit* texto_;
    QLabel* contagem_;
    QCheckBox* sempre_;
    QPushButton* ok_;
    QTimer* relogio_;
    int decorridos_ = 0;
};

}  // namespace tavro
