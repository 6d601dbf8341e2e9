#pragma once
// TfrmTelaCritica: one finding as the critiques window shows it, built from its record: a
// group box with the title "<number> - <title>" (lblTitulo), the error image (imgPendente,
// hint "Pendente") or the warning image (imgAviso, hint "Aviso"), and below them the message in a
// read-only memo (memTexto) with a vertical scroll bar.
//
// A title whose critique has related data reacts to the mouse: the hand cursor, blue and
// underlined while the mouse is over it, and a click emits `seleciona`. Titles of critiques
// without related data do not react.
//
// The frame keeps a reference to the record, which must outlive it. Its height follows its width
// so that the whole message fits in the memo.

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;

namespace tavro {

class TCritica;

inline const QString DicaTituloCritica =
    QStringLiteral("Clique aqui para visualizar o dado relacionado à esta crítica");

class TfrmTelaCritica : public QGroupBox {
    Q_OBJECT
public:
    explicit TfrmTelaCritica(const TCritica& critica, QWidget* parent = nullptr);

    const TCritica& critica() const { return critica_; }
    // The title reacts to the mouse (the critique has related data).
    bool clicavel() const;

    QLabel* lblTitulo = nullptr;
    QLabel* imgPendente = nullptr;
    QLabel* imgAviso = nullptr;
    QPlainTextEdit* memTexto = nullptr;

Q_SIGNALS:
    void seleciona(const tavro::TCritica* critica);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void destaca(bool sobre);
    void ajustaAltura();

    const TCritica& critica_;
    int larguraAjustada_ = -1;
};

}  // namespace tavro
