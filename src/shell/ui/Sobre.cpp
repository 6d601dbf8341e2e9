/*
 * Builds the About dialog in one vertical layout, top to bottom: a bold 20-pixel product title,
 * the version with its short date, the site link label, a read-only credits box and an OK button
 * that accepts the dialog.
 */
#include "shell/ui/Sobre.h"

#include "shell/principal/Ajuda.h"
#include "shell/principal/TextosPrincipal.h"
#include "shell/ui/RotuloEndereco.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavro {

namespace {

// The text has accented letters, so it is kept as UTF-8 bytes and turned into a QString with
// fromUtf8 where it is used.
const char* const Creditos =
    "O TAVRO Municipal é o programa com o qual os municípios declaram a receita total e as "
    "despesas com a manutenção e o desenvolvimento do ensino.\n\n"
    "Desenvolvimento: equipe de sistemas do serviço TAVRO.\n\n"
    "Agradecemos aos Tribunais de Contas dos Estados e dos Municípios, às Secretarias de "
    "Educação e aos Conselhos de Acompanhamento e Controle Social do FUNDEF, que contribuíram "
    "com as regras de verificação e com os testes do sistema.";

}  // namespace

TfrmSobre::TfrmSobre(const QString& versao, const QDate& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sobre o TAVRO"));
    auto* caixa = new QVBoxLayout(this);

    auto* produto = new QLabel(QStringLiteral("Sistema TAVRO"), this);
    QFont fonte = produto->font();
    fonte.setBold(true);
    fonte.setPixelSize(20);
    produto->setFont(fonte);
    produto->setAlignment(Qt::AlignCenter);
    caixa->addWidget(produto);

    auto* linhaVersao = new QLabel(
        QStringLiteral("Versão ") + versao + QStringLiteral(" - ") + DataCurta(data), this);
    linhaVersao->setObjectName(QStringLiteral("lblVersao"));
    linhaVersao->setAlignment(Qt::AlignCenter);
    caixa->addWidget(linhaVersao);

    auto* sitio = new RotuloEndereco(EnderecoSitioTavro, this);
    sitio->setAlignment(Qt::AlignCenter);
    caixa->addWidget(sitio);

    auto* creditos = new QPlainTextEdit(QString::fromUtf8(Creditos), this);
    creditos->setReadOnly(true);
    creditos->setMinimumSize(420, 160);
    // Stretch factor 1 gives any extra height, when the dialog is resized, to the credits box
    // alone.
    caixa->addWidget(creditos, 1);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    caixa->addWidget(botoes);
    // OK gets the focus when the dialog opens, rather than the credits box, which is built before
    // it.
    botoes->button(QDialogButtonBox::Ok)->setFocus();
}

}  // namespace tavro
