/*
 * Tests how declaration files in a folder are listed and sorted, and how the TfrmSelecaoAcao
 * dialog shows them. ListaArquivosDeclaracao keeps only valid files whose names match their
 * contents, OrdenaLista sorts them, and OrdemAposClique gives the new sort keys after a header
 * click. The dialog tests check that the sort order is saved in and reread from an ini file, what
 * OK allows with an empty folder, that the chosen file stays selected through sorting, and that
 * Enter on the list opens it.
 */
#include "declaration/ListaArquivos.h"
#include "declaration/ui/SelecaoAcao.h"

#include "support/PastaTeste.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

namespace {

// Builds the smallest declaration document the listing reads: a municipality code, name and state
// under Configuracao, plus an empty Dados_Gerais.
QByteArray Declaracao(int codigo, const char* municipio, const char* uf) {
    return QStringLiteral(
               "<?xml "
               "version=\"1.0\"?><Tavro><Configuracao><Cod_Muni>%1</Cod_Muni><Nom_Muni>%2</"
               "Nom_Muni>"
               "<Sig_UF>%3</Sig_UF></Configuracao><Dados_Gerais/></Tavro>")
        .arg(codigo)
        .arg(QString::fromUtf8(municipio), QString::fromLatin1(uf))
        .toUtf8();
}

}  // namespace

// Several files are left out: M123456 holds code 654321, M530010 is not XML, M5300100 is excluded
// even though its code matches, and outro.xml lacks the M-code form. The upper-case .XML extension
// is still accepted.
TEST(ListaArquivos, SoArquivosCujoCodigoConfereComONome) {
    PastaTeste p;
    p.escreve(QStringLiteral("M123456.xml"), Declaracao(654321, "Trocado", "SP"));
    p.escreve(QStringLiteral("M351670.XML"), Declaracao(351670, "Embu", "SP"));
    p.escreve(QStringLiteral("M520870.xml"), Declaracao(520870, "Goiânia", "GO"));
    p.escreve(QStringLiteral("M530010.xml"), "isto não é xml");
    p.escreve(QStringLiteral("M5300100.xml"), Declaracao(5300100, "Longo", "DF"));
    p.escreve(QStringLiteral("outro.xml"), Declaracao(1, "Outro", "DF"));
    auto lista = ListaArquivosDeclaracao(p.caminho());
    OrdenaLista(lista, {0, 1});
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].municipio, QStringLiteral("Embu"));
    EXPECT_EQ(lista[1].municipio, QStringLiteral("Goiânia"));
    EXPECT_TRUE(lista[0].caminho.endsWith(QStringLiteral("M351670.XML")));
}

// The clicked key becomes primary and the old primary becomes secondary, so {1,0} clicked on 0
// gives {0,1}. Clicking the key that is already primary leaves the order as it is.
TEST(ListaArquivos, OrdemPorCliqueGuardadaNoArquivoIni) {
    EXPECT_EQ(OrdemAposClique({0, 0}, 1), (OrdemLista{1, 0}));
    EXPECT_EQ(OrdemAposClique({1, 0}, 0), (OrdemLista{0, 1}));
    EXPECT_EQ(OrdemAposClique({0, 1}, 0), (OrdemLista{0, 1}));  // already the primary key

    PastaTeste p;
    p.escreve(QStringLiteral("M520870.xml"), Declaracao(520870, "Goiânia", "GO"));
    p.escreve(QStringLiteral("M520110.xml"), Declaracao(520110, "Anápolis", "GO"));
    p.escreve(QStringLiteral("M530010.xml"), Declaracao(530010, "Brasília", "DF"));
    const QString ini = p.caminho(QStringLiteral("tavro.ini"));
    {
        // Scoped, so the dialog is destroyed before the settings are read below. The test expects
        // the order to be in the ini file by then.
        TfrmSelecaoAcao d(TfrmSelecaoAcao::Abertura, p.caminho(), ini);
        EXPECT_EQ(d.municipios(),
                  (QStringList{QStringLiteral("Anápolis"), QStringLiteral("Brasília"),
                               QStringLiteral("Goiânia")}));
        d.clicaCabecalho(2);  // "UF"
        EXPECT_EQ(d.municipios(),
                  (QStringList{QStringLiteral("Brasília"), QStringLiteral("Anápolis"),
                               QStringLiteral("Goiânia")}));
        d.clicaCabecalho(1);  // "Municípios", the state as tie-break
    }
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("TelaAbertura/Ordem0")).toInt(), 0);
    EXPECT_EQ(s.value(QStringLiteral("TelaAbertura/Ordem1")).toInt(), 1);
    // A new dialog on the same ini file sorts with the saved order, preselects the first row
    // (Anápolis) and so enables OK.
    TfrmSelecaoAcao seguinte(TfrmSelecaoAcao::SomenteAbrir, p.caminho(), ini);
    EXPECT_EQ(seguinte.municipios().first(), QStringLiteral("Anápolis"));
    EXPECT_TRUE(seguinte.okHabilitado());
    EXPECT_TRUE(seguinte.arquivoEscolhido().endsWith(QStringLiteral("M520110.xml")));
}

// With no files, the opening mode still allows OK, because creating a new declaration needs no
// file. The open-only mode keeps OK disabled.
TEST(SelecaoAcao, PastaVaziaSoOfereceNovo) {
    PastaTeste p;
    TfrmSelecaoAcao d(TfrmSelecaoAcao::Abertura, p.caminho(), p.caminho(QStringLiteral("t.ini")));
    EXPECT_EQ(d.linhas(), 0);
    EXPECT_TRUE(d.okHabilitado());
    TfrmSelecaoAcao abrir(TfrmSelecaoAcao::SomenteAbrir, p.caminho(),
                          p.caminho(QStringLiteral("t.ini")));
    EXPECT_FALSE(abrir.okHabilitado());
    EXPECT_EQ(abrir.windowTitle(), QStringLiteral("TAVRO - Abrir arquivo"));
}

TEST(SelecaoAcao, OrdenarMantemOArquivoEscolhidoEEnterAbreOArquivo) {
    PastaTeste p;
    p.escreve(QStringLiteral("M520870.xml"), Declaracao(520870, "Goiânia", "GO"));
    p.escreve(QStringLiteral("M520110.xml"), Declaracao(520110, "Anápolis", "GO"));
    p.escreve(QStringLiteral("M530010.xml"), Declaracao(530010, "Brasília", "DF"));
    TfrmSelecaoAcao d(TfrmSelecaoAcao::Abertura, p.caminho(), p.caminho(QStringLiteral("t.ini")));
    auto* lista = d.findChild<QTreeWidget*>();
    ASSERT_NE(lista, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The user picks Goiânia (the last row), then sorts by state and back by name.
    QTreeWidgetItem* goiania = lista->topLevelItem(2);
    ASSERT_EQ(goiania->text(1), QStringLiteral("Goiânia"));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(goiania).center());
    ASSERT_TRUE(d.arquivoEscolhido().endsWith(QStringLiteral("M520870.xml")));
    // Each re-sort moves Goiânia's row, but the current, selected item must stay on it and the
    // chosen path must not change.
    for (int coluna : {2, 1}) {
        d.clicaCabecalho(coluna);
        EXPECT_TRUE(d.arquivoEscolhido().endsWith(QStringLiteral("M520870.xml"))) << coluna;
        ASSERT_NE(lista->currentItem(), nullptr);
        EXPECT_EQ(lista->currentItem()->text(1), QStringLiteral("Goiânia")) << coluna;
        EXPECT_TRUE(lista->currentItem()->isSelected()) << coluna;
    }

    // Enter on the list is OK, the default button: the chosen file opens.
    QPushButton* ok = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("&OK")) {
            ok = b;
        }
    }
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    lista->setFocus();
    // The key press is queued with a zero delay, so it runs inside the event loop that executa
    // starts. Sending it directly would happen before the dialog is running.
    QTimer::singleShot(0, &d, [lista] { QTest::keyClick(lista, Qt::Key_Return); });
    EXPECT_EQ(d.executa(), TfrmSelecaoAcao::Acao::Abrir);
    EXPECT_TRUE(d.arquivoEscolhido().endsWith(QStringLiteral("M520870.xml")));
}
