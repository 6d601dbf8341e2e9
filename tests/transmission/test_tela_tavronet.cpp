// The transmission wizard on screen (offscreen), with the notices the build packs, against the
// receiving service on loopback, directly and through tinyproxy: the road from the notice to a
// transmission, the error page and a new attempt, the indices page of later years, the e-mail
// fields, and a window that keeps serving events (and refuses to close) while it transmits.

#include "transmission/ui/TelaTavroNet.h"

#include "base/ConvencoesLocais.h"
#include "transmission/ArquivoTransmissao.h"
#include "transmission/ui/CampoEmail.h"
#include "transmission/ui/TelaConfiguracaoProxy.h"

#include "support/DialogoModal.h"
#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/ProxyTeste.h"
#include "support/ServicoTavroTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tavro;
using tavro::teste::PastaTeste;
using tavro::teste::PedidoRecebido;
using tavro::teste::ProxyTeste;
using tavro::teste::QuandoModal;
using tavro::teste::ServicoTavroTeste;

namespace {

const QString Senha = QStringLiteral("s3nha");
// The service is expected to unpack exactly these bytes after a transmission from the wizard.
const QByteArray Declaracao = "<?xml version=\"1.0\"?><Tavro><Configuracao/></Tavro>";

// The protocol requests the service received with its credentials.
int PedidosDeProtocolo(const ServicoTavroTeste& servico) {
    int n = 0;
    for (const PedidoRecebido& p : servico.pedidos()) {
        // A bool adds 0 or 1. Requests that were authorized and carried no file are protocol
        // requests.
        n += p.autorizado && !p.temArquivo;
    }
    return n;
}

// Each test gets a program folder holding the municipal 2006 notices, a transmission file ready to
// send, and a service that accepts Senha.
class TelaTavroNet : public ::testing::Test {
protected:
    void SetUp() override {
        instalaAvisos(QStringLiteral("Metadados_Mun_2006"));
        arquivo = PreparaArquivoTransmissao(
            home.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), Declaracao), 520870, 2006, 6);
        servico.registraSenha(QStringLiteral("TAVRO_520870"), Senha);
    }

    // The notices the build packed, in the given folder of the program folder.
    void instalaAvisos(const QString& pasta) {
        // The notice folder is fixed when the program is built. Only .crtf files are copied, into
        // the named subfolder of the test's program folder.
        const QDir origem(QStringLiteral(TAVRO_PASTA_METADADOS));
        QDir().mkpath(home.caminho(pasta));
        for (const QString& aviso : origem.entryList({QStringLiteral("*.crtf")}, QDir::Files)) {
            // QFile::copy does not overwrite, so installing the same folder twice leaves the first
            // copies in place.
            QFile::copy(origem.filePath(aviso), home.caminho(pasta + QLatin1Char('/') + aviso));
        }
    }

    // These values appear in the title, the header lines, the requests and the proposed e-mail.
    static TTavroNetParams Parametros() {
        TTavroNetParams p;
        p.ano = 2006;
        p.periodo = 6;
        p.descricaoPeriodo = QStringLiteral("Anual");
        p.codigoMunicipio = 520870;
        p.codigoUF = 52;
        p.nomeMunicipio = QStringLiteral("Goiânia");
        p.nomeUF = QStringLiteral("Goiás");
        p.siglaUF = QStringLiteral("GO");
        p.versao = QStringLiteral("1.1.0");
        p.emailRecibo = QStringLiteral("recibo@prefeitura.gov.br");
        return p;
    }

    std::unique_ptr<TfrmTavroNet> cria() {
        ConfiguracaoServico s = ServicoPadrao();
        // The default service settings point to the loopback service.
        s.endereco = servico.endereco();
        auto w = std::make_unique<TfrmTavroNet>(ContextoTavroNet{home.caminho(), arquivo, s});
        // A 5 ms countdown lets the result pages unlock in moments.
        w->defineIntervaloContagem(std::chrono::milliseconds(5));
        // Links are recorded in abertos instead of being opened.
        w->abreEndereco = [this](const QUrl& url) { abertos << url.toString(); };
        return w;
    }

    std::unique_ptr<TfrmTavroNet> abre(const TTavroNetParams& p = Parametros()) {
        auto w = cria();
        // prepara runs before show so that the first page is already chosen. Waiting for exposure
        // makes the isVisible checks meaningful.
        w->prepara(p);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    static QPushButton* Botao(TfrmTavroNet& w, const char* nome) {
        // A missing button is reported here, but the test goes on. The null it returns then makes
        // Clica stop the test.
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }

    static void Clica(QWidget* w) {
        // A click on a hidden or disabled widget would silently do nothing. These checks fail the
        // test there, instead of letting the click pass unnoticed.
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // From the notice, acknowledged by a click on its label, to the password page with the
    // proposed e-mail confirmed.
    static void AtePassoSenha(TfrmTavroNet& w) {
        QTest::mouseClick(w.lblDeclaracaoConhecimento, Qt::LeftButton);
        Clica(w.btnConcordo);
        // Typing the proposed address again into the confirmation is what enables btnProximo_2.
        QTest::keyClicks(w.edtConfirmacaoEmail, w.edtEmail->text());
        Clica(Botao(w, "btnProximo_2"));
        ASSERT_EQ(w.passo(), PassoAutenticacao);
    }

    // A result page closes only after its countdown.
    static void FechaAposContagem(TfrmTavroNet& w, QLabel* painel) {
        // While the countdown runs, close() and Escape are both ignored.
        EXPECT_FALSE(w.actFechar->isEnabled());
        w.close();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        // Waits up to 5 s for the countdown to end, which unlocks Fechar and hides the waiting
        // panel.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.actFechar->isEnabled(); }, 5000));
        EXPECT_FALSE(painel->isVisible());
        // The success page and the error page each have their own close button.
        Clica(Botao(w, w.passo() == PassoSucesso ? "btnFechar_5" : "btnFechar_6"));
        EXPECT_FALSE(w.isVisible());
    }

    PastaTeste home;
    QString arquivo;
    ServicoTavroTeste servico;
    QStringList abertos;
};

}  // namespace

TEST_F(TelaTavroNet, DoAvisoAoSucessoDiretoEAtravesDoProxy) {
    for (const bool comProxy : {false, true}) {
        SCOPED_TRACE(comProxy ? "proxy" : "direto");
        std::unique_ptr<ProxyTeste> proxy;
        // Proxy.ini is removed first, so the direct pass runs without one. The proxy pass then
        // writes it fresh.
        QFile::remove(home.caminho(QStringLiteral("Proxy.ini")));
        if (comProxy) {
            proxy = std::make_unique<ProxyTeste>();
            ASSERT_TRUE(proxy->iniciado()) << proxy->erro().toStdString();
            home.escreve(QStringLiteral("Proxy.ini"),
                         "[Proxy]\nUseProxy=1\nUseWindowsSettings=0\nProxyServer=127.0.0.1\n"
                         "ProxyPort=" +
                             QByteArray::number(proxy->porta()) + "\n");
        }
        // The service persists across both passes, so each pass counts from what it found.
        const auto antes = servico.declaracoes().size();
        auto w = abre();

        EXPECT_EQ(w->windowTitle(), QStringLiteral("TAVRO-Net - Transmissão de dados"));
        EXPECT_EQ(w->size(), QSize(640, 480));
        EXPECT_EQ(w->lblTitulo->text(), QStringLiteral("TAVRO-Net - Ano base 2006 Anual"));
        EXPECT_EQ(w->lblMinisterio->text(), QStringLiteral("Ministério da Educação"));
        EXPECT_EQ(w->lblEnte->text(), QStringLiteral("Município: Goiânia-GO"));
        EXPECT_EQ(w->passo(), PassoAviso);
        EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 1 de 3"));
        EXPECT_FALSE(w->btnAnteriorAviso->isVisible());
        const QString aviso = w->redAvisoTransmissao->toPlainText();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Os dados são de responsabilidade do Município")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("O recibo chega por e-mail")));
        EXPECT_TRUE(aviso.contains(QStringLiteral("www.tavro.gov.br")));
        // No brace of the notice file's markup shows through in the text.
        EXPECT_FALSE(aviso.contains(QLatin1Char('{')));
        EXPECT_TRUE(w->redAvisoObtencaoNovaoSenha->toPlainText().contains(
            QStringLiteral("Para obter uma nova senha")));

        // The notice page goes on only once acknowledged; the label toggles the box too.
        EXPECT_FALSE(w->btnConcordo->isEnabled());
        QTest::mouseClick(w->lblDeclaracaoConhecimento, Qt::LeftButton);
        EXPECT_TRUE(w->chbCiente->isChecked());
        Clica(w->btnConcordo);

        EXPECT_EQ(w->passo(), PassoEmail);
        EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 2 de 3"));
        EXPECT_EQ(w->edtEmail->text(), QStringLiteral("recibo@prefeitura.gov.br"));
        QPushButton* proximo = Botao(*w, "btnProximo_2");
        // Próximo stays disabled until the confirmation matches the address.
        EXPECT_FALSE(proximo->isEnabled());
        QTest::keyClicks(w->edtConfirmacaoEmail, QStringLiteral("Recibo@Prefeitura.gov.br"));
        // The field lowercases what is typed, so typing in mixed case still matches.
        EXPECT_EQ(w->edtConfirmacaoEmail->text(), QStringLiteral("recibo@prefeitura.gov.br"));
        Clica(proximo);

        EXPECT_EQ(w->passo(), PassoAutenticacao);
        EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 3 de 3"));
        QPushButton* enviar = Botao(*w, "btnEnviar");
        EXPECT_FALSE(enviar->isEnabled());
        QTest::keyClicks(w->edtSenha, Senha);
        // Only asterisks are shown, one for each character.
        EXPECT_EQ(w->edtSenha->displayText(), QString(Senha.size(), QLatin1Char('*')));
        // Before sending through a proxy its settings are shown once more, with the band.
        bool avisoDoProxy = false;
        // The proxy dialog is modal. This records whether its warning band shows and then accepts
        // it. On the direct pass it never opens, so the flag stays false.
        QuandoModal<TfrmConfiguracaoProxy> confirmaProxy([&](TfrmConfiguracaoProxy* d) {
            avisoDoProxy = d->panWarning->isVisible();
            d->btnOk->click();
        });
        // Enter in the password sends as the button does.
        if (comProxy) {
            // The Enter path is exercised on the proxy pass and the button on the direct pass.
            QTest::keyClick(w->edtSenha, Qt::Key_Return);
        } else {
            Clica(enviar);
        }

        EXPECT_EQ(avisoDoProxy, comProxy);
        // If the step is wrong, the error page's text explains why.
        ASSERT_EQ(w->passo(), PassoSucesso) << w->memErro->toPlainText().toStdString();
        // Result pages show no step count.
        EXPECT_EQ(w->lblPassos->text(), QString());
        EXPECT_EQ(w->emailTransmitido(), QStringLiteral("recibo@prefeitura.gov.br"));
        ASSERT_EQ(servico.declaracoes().size(), antes + 1);
        EXPECT_EQ(servico.declaracoes().back(), Declaracao);
        EXPECT_EQ(servico.pedidos().back().campo(QStringLiteral("email_recibo")),
                  QByteArray("recibo@prefeitura.gov.br"));
        if (comProxy) {
            EXPECT_GE(proxy->log().count(QStringLiteral("POST ") + servico.endereco()), 2)
                << proxy->log().toStdString();
        }
        // Whatever link text is activated, the fixed site address is opened, and the label's color
        // then marks it as visited.
        Q_EMIT w->lblSiteTavro->linkActivated(QStringLiteral("x"));
        EXPECT_EQ(abertos.takeLast(), QStringLiteral("https://www.tavro.gov.br/"));
        EXPECT_TRUE(w->lblSiteTavro->text().contains(QStringLiteral("purple")));
        FechaAposContagem(*w, w->panAguarde1);
    }
}

TEST_F(TelaTavroNet, PaginaDeErroENovaTentativa) {
    auto w = abre();
    AtePassoSenha(*w);
    QTest::keyClicks(w->edtSenha, QStringLiteral("errada"));
    // A wrong password: the service's refusal leads to the error page.
    Clica(Botao(*w, "btnEnviar"));

    ASSERT_EQ(w->passo(), PassoErro);
    EXPECT_EQ(w->lblPassos->text(), QString());
    EXPECT_EQ(w->memErro->toPlainText(),
              QStringLiteral("Usuário ou senha inválidos. (Código: 101)"));
    // During the countdown, retrying and the proxy settings are locked and the waiting panel
    // shows. close() is ignored.
    EXPECT_FALSE(w->btnTentarNovamente->isEnabled());
    EXPECT_FALSE(w->btnProxyErro->isEnabled());
    EXPECT_TRUE(w->panAguarde2->isVisible());
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->btnTentarNovamente->isEnabled(); }, 5000));
    EXPECT_TRUE(w->btnProxyErro->isEnabled());
    EXPECT_TRUE(w->actFechar->isEnabled());
    EXPECT_FALSE(w->panAguarde2->isVisible());

    // The password is still there; each attempt asks for a new protocol number.
    Clica(w->btnTentarNovamente);
    EXPECT_EQ(w->passo(), PassoAutenticacao);
    // Going back keeps the password that was typed.
    EXPECT_EQ(w->edtSenha->text(), QStringLiteral("errada"));
    EXPECT_TRUE(Botao(*w, "btnEnviar")->isEnabled());
    EXPECT_TRUE(w->isVisible());
    w->edtSenha->clear();
    QTest::keyClicks(w->edtSenha, Senha);
    Clica(Botao(*w, "btnEnviar"));
    ASSERT_EQ(w->passo(), PassoSucesso) << w->memErro->toPlainText().toStdString();
    EXPECT_EQ(servico.declaracoes().size(), 1u);
    // The failed attempt also asked for a protocol number, so two were requested for one delivery.
    EXPECT_EQ(PedidosDeProtocolo(servico), 2);
    FechaAposContagem(*w, w->panAguarde1);
}

TEST_F(TelaTavroNet, DuranteATransmissaoAJanelaRespondeENaoFecha) {
    ServicoTavroTeste::Roteiro lento;
    // Pauses of 40 ms stretch the transmission past the 100 ms timer.
    lento.pausaMs = 40;
    servico.defineRoteiro(lento);
    auto w = abre();
    AtePassoSenha(*w);
    QTest::keyClicks(w->edtSenha, Senha);
    int passoNoMeio = -1;
    bool visivel = false;
    bool algumBotaoVisivel = true;
    // The timer can fire only if the click's transmission keeps the event loop running. It records
    // the step in the middle of the transmission, tries to close the window and looks for any
    // visible button.
    QTimer::singleShot(100, w.get(), [&] {
        passoNoMeio = w->passo();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        w->close();
        visivel = w->isVisible();
        algumBotaoVisivel = false;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            algumBotaoVisivel = algumBotaoVisivel || b->isVisible();
        }
    });
    // The click returns only once the transmission has ended, so the timer has already run by
    // then.
    Clica(Botao(*w, "btnEnviar"));
    EXPECT_EQ(passoNoMeio, PassoTransmitindo);
    EXPECT_TRUE(visivel);
    EXPECT_FALSE(algumBotaoVisivel);
    EXPECT_EQ(w->passo(), PassoSucesso) << w->memErro->toPlainText().toStdString();
}

TEST_F(TelaTavroNet, EntradaConformeAnoBalancoEEnte) {
    // The conventions in use are saved and restored at the end, so the Brazilian decimal comma
    // does not leak into other tests.
    const ConvencoesLocais antes = Convencoes();
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    instalaAvisos(QStringLiteral("Metadados_Mun_2009"));
    // Notices for a later municipal year and for a state, in their own folders.
    instalaAvisos(QStringLiteral("Metadados_Est_2006"));

    TTavroNetParams com2009 = Parametros();
    com2009.ano = 2009;
    // A 2009 declaration with a balance sheet gets an extra indices page first, making four steps.
    // For example, 24.99 is shown as "24,99 %" and 5 as "5,00 %".
    com2009.indicadores = {24.99, 60, 40.01, 5};
    auto w = abre(com2009);
    EXPECT_EQ(w->passo(), PassoIndices);
    EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 1 de 4"));
    const struct {
        QString texto;
        bool destaque;
    } indices[] = {{QStringLiteral("24,99 %"), true},
                   {QStringLiteral("60,00 %"), false},
                   {QStringLiteral("40,01 %"), true},
                   {QStringLiteral("5,00 %"), false}};
    for (int i = 0; i < 4; ++i) {
        QLabel* r = w->lblIndices.at(static_cast<size_t>(i));
        EXPECT_EQ(r->text(), indices[i].texto);
        EXPECT_EQ(r->font().bold(), indices[i].destaque) << i;
        EXPECT_EQ(r->palette().color(QPalette::WindowText) == QColor(Qt::red), indices[i].destaque)
            << i;
    }
    Clica(Botao(*w, "btnProximo_0"));
    EXPECT_EQ(w->passo(), PassoAviso);
    EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 2 de 4"));
    EXPECT_TRUE(w->lblDeclaracaoConhecimento->text().contains(QStringLiteral("índices")));
    // The notice page can go back to the indices page.
    Clica(w->btnAnteriorAviso);
    EXPECT_EQ(w->passo(), PassoIndices);
    w->close();

    TTavroNetParams semBalanco = com2009;
    // Without a balance sheet there is no indices page, even in 2009. The declaration wording and
    // the notice text change too.
    semBalanco.semBalanco = true;
    w = abre(semBalanco);
    EXPECT_EQ(w->passo(), PassoAviso);
    EXPECT_EQ(w->lblPassos->text(), QStringLiteral("Passo 1 de 3"));
    EXPECT_FALSE(w->btnAnteriorAviso->isVisible());
    EXPECT_EQ(w->lblDeclaracaoConhecimento->text(),
              QStringLiteral("Declaro que tomei conhecimento do aviso acima."));
    EXPECT_TRUE(w->redAvisoTransmissao->toPlainText().contains(
        QStringLiteral("não substitui a declaração completa")));
    w->close();

    TTavroNetParams estado = Parametros();
    // A municipality code of -1 makes this a state, shown by the state's name alone.
    estado.codigoMunicipio = -1;
    w = abre(estado);
    EXPECT_EQ(w->lblEnte->text(), QStringLiteral("Estado: Goiás"));
    w->close();
    DefineConvencoes(antes);

    // A notice missing from the folder stops the entry before anything is shown.
    QFile::remove(home.caminho(QStringLiteral("Metadados_Mun_2006/AvisoObtencaoNovaSenha.crtf")));
    // cria, not abre: executa must fail before anything is shown.
    w = cria();
    try {
        w->executa(Parametros());
        ADD_FAILURE() << "o assistente abriu sem um aviso";
    } catch (const Excecao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral(
            "Não foi possível iniciar o sistema porque não foram encontrados um ou mais arquivos "
            "essenciais")));
    }
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TelaTavroNet, EmailDigitadoDuasVezesSemColar) {
    auto w = abre();
    QTest::mouseClick(w->lblDeclaracaoConhecimento, Qt::LeftButton);
    Clica(w->btnConcordo);
    QPushButton* proximo = Botao(*w, "btnProximo_2");
    w->edtEmail->clear();
    // Something to paste, so that blocked paths can be told apart from an empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("colado@prefeitura.gov.br"));
    for (QLineEdit* campo :
         {static_cast<QLineEdit*>(w->edtEmail), static_cast<QLineEdit*>(w->edtConfirmacaoEmail)}) {
        // Ctrl+V, Shift+Insert and middle click are three ways to paste. None of them may put text
        // in either field.
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(campo, Qt::MiddleButton);
        EXPECT_EQ(campo->text(), QString()) << campo->objectName().toStdString();
        EXPECT_EQ(campo->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(campo->acceptDrops());
    }
    QTest::keyClicks(w->edtEmail, QStringLiteral("Sec.Educacao@Goiania.GO.gov.br"));
    // Typing is lowercased as it goes.
    EXPECT_EQ(w->edtEmail->text(), QStringLiteral("sec.educacao@goiania.go.gov.br"));
    // Enter in the first field goes on to the confirmation.
    w->edtEmail->setFocus();
    // Enter in the first field only moves focus to the confirmation.
    QTest::keyClick(w->edtEmail, Qt::Key_Return);
    EXPECT_EQ(w->passo(), PassoEmail);
    EXPECT_TRUE(w->edtConfirmacaoEmail->hasFocus());
    // One letter short of the address.
    QTest::keyClicks(w->edtConfirmacaoEmail, QStringLiteral("sec.educacao@goiania.go.gov.b"));
    EXPECT_FALSE(proximo->isEnabled());
    // Enter does nothing while the two fields differ.
    QTest::keyClick(w->edtConfirmacaoEmail, Qt::Key_Return);
    EXPECT_EQ(w->passo(), PassoEmail);
    // The last letter makes the two fields match and enables Próximo.
    QTest::keyClicks(w->edtConfirmacaoEmail, QStringLiteral("r"));
    EXPECT_TRUE(proximo->isEnabled());
    // Enter moves on once the two match.
    QTest::keyClick(w->edtConfirmacaoEmail, Qt::Key_Return);
    EXPECT_EQ(w->passo(), PassoAutenticacao);
    // Anterior leads back through the steps. The notice page keeps the acknowledgement already
    // given.
    Clica(Botao(*w, "btnAnterior_3"));
    EXPECT_EQ(w->passo(), PassoEmail);
    Clica(Botao(*w, "btnAnterior_2"));
    EXPECT_EQ(w->passo(), PassoAviso);
    EXPECT_TRUE(w->btnConcordo->isEnabled());
    // Cancelar hides the wizard from the notice page.
    Clica(Botao(*w, "btnCancelar_1"));
    EXPECT_FALSE(w->isVisible());
}
