// "Transmitir dados - TAVRO-Net" from the main window (offscreen): unsaved changes, a
// verification that stops it, the whole road through the wizard to the receiving service on
// loopback, the receipt e-mail proposed the next time, and a missing notice. Rules made for the
// test stand in for the real ones.

#include "janela/JanelaCompleta.h"

#include "transmission/Pacote.h"
#include "transmission/RegrasTavroNet.h"
#include "transmission/ui/CampoEmail.h"
#include "transmission/ui/TelaTavroNet.h"
#include "verification/CenarioVerificacao.h"
#include "verification/Verificacao.h"
#include "verification/ui/JanelaCriticas.h"

#include "support/DialogoModal.h"
#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/ServicoTavroTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::teste;

namespace {

// Password registered for the municipality's login on the test service; the wizard steps type it.
const QString Senha = QStringLiteral("s3nha");
// Start of the totals confirmation question that every transmission asks before doing anything
// else.
const QString Confira = QStringLiteral("Confira os totais abaixo");

class TransmissaoJanela : public JanelaCompleta {
protected:
    void SetUp() override {
        preparaAmbiente();
        // The ini file lives in the temporary folder, so the receipt e-mail saved by a
        // transmission stays within the test.
        ambiente.arquivoIni = pasta.caminho(QStringLiteral("tavro.ini"));
        const QDir origem(QStringLiteral(TAVRO_PASTA_METADADOS));
        // The wizard needs the .crtf notices from the metadata folder; they are copied into the
        // test folder so one test can delete a notice without touching the source.
        QDir().mkpath(pasta.caminho(QStringLiteral("Metadados_Mun_2006")));
        for (const QString& aviso : origem.entryList({QStringLiteral("*.crtf")}, QDir::Files)) {
            QFile::copy(origem.filePath(aviso),
                        pasta.caminho(QStringLiteral("Metadados_Mun_2006/") + aviso));
        }
        servico.registraSenha(QStringLiteral("TAVRO_520110"), Senha);
        arquivo = arquivos + QStringLiteral("M520110.xml");
        // The verification scenario is saved and copied as the declaration file that the window
        // then opens.
        ASSERT_TRUE(QFile::copy(cenario.salva(), arquivo));

        // Runs before the window is used: points the service configuration at the local test
        // service and replaces the verification rules with fictitious ones built from regras.
        abreJanela([this](TfrmTavro& j) {
            ConfiguracaoServico s = ServicoPadrao();
            s.endereco = servico.endereco();
            j.defineServico(s);
            // The hook captures this and reads regras only when a verification runs, so a test
            // that reassigns regras before transmitting changes the outcome.
            j.ganchos().preparaVerificacao = [this](Verificacao& v) {
                SemRegras(v);
                v.defineOperacao(0, RegrasFicticias(regras));
            };
        });
        // Scripted interaction held while the file opens, with no dialog scripted.
        InteracaoRoteirizada ui;
        ASSERT_TRUE(janela->AbreArquivo(arquivo));
        ASSERT_TRUE(janela->acoes().actTransmitirDados->isEnabled());
    }

    void TearDown() override { fechaJanela(); }

    // Runs the action, answering Yes to the totals confirmation.
    void transmite() {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        janela->acoes().actTransmitirDados->trigger();
    }

    // Buttons without a member of their own are looked up by object name; findChild returns null
    // when the name is absent.
    static QPushButton* Botao(TfrmTavroNet& w, const char* nome) {
        return w.findChild<QPushButton*>(QString::fromLatin1(nome));
    }

    CenarioVerificacao cenario;
    ServicoTavroTeste servico;
    QString arquivo;
    // By default the single fictitious rule 110 passes, so verification lets the wizard open.
    std::vector<std::pair<int, StatusCritica>> regras = {{110, stOK}};
};

}  // namespace

// A pending change is marked without saving, which must stop the transmission with a warning.
TEST_F(TransmissaoJanela, AlteracoesNaoSalvasImpedem) {
    declaracao().marcaAlteracao();
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Aviso, QStringLiteral("Você precisa salvar ou cancelar as "
                                                   "alterações antes de transmitir os dados."));
    janela->acoes().actTransmitirDados->trigger();
    // No transmission file may be created next to the declaration.
    EXPECT_FALSE(QFileInfo::exists(arquivos + QStringLiteral("M520110_2006_6.cml")));
}

TEST_F(TransmissaoJanela, PendenciasNaJanelaDeCriticasSemAssistente) {
    // With rule 110 pending, the critiques window opens instead of the wizard.
    regras = {{110, stPendente}};
    const QByteArray antes = PastaTeste::Le(arquivo);
    QString pendentes;
    QuandoModal<TfrmCriticas> criticas([&](TfrmCriticas* j) {
        pendentes = j->edtTotalPendente->text();
        j->btnOK->click();
    });
    transmite();
    EXPECT_EQ(pendentes, QStringLiteral("1"));
    // The declaration file is byte-for-byte unchanged, and the service receives no request.
    EXPECT_EQ(PastaTeste::Le(arquivo), antes);
    EXPECT_FALSE(QFileInfo::exists(arquivos + QStringLiteral("M520110_2006_6.cml")));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(TransmissaoJanela, DoMenuAoServicoEEmailPropostoNaProxima) {
    bool abriu = false;
    QuandoModal<TfrmTavroNet> assistente([&](TfrmTavroNet* a) {
        TfrmTavroNet& w = *a;
        abriu = true;
        // Shortens the wizard's countdown so that Close becomes enabled quickly.
        w.defineIntervaloContagem(std::chrono::milliseconds(5));
        EXPECT_EQ(w.passo(), PassoAviso);
        EXPECT_EQ(w.lblEnte->text(), QStringLiteral("Município: Anápolis-GO"));
        // Nothing kept for this municipality yet.
        EXPECT_EQ(w.edtEmail->text(), QString());
        // The checkbox is ticked before "Concordo" is clicked, then both e-mail fields get the
        // same address.
        QTest::mouseClick(w.chbCiente, Qt::LeftButton);
        QTest::mouseClick(w.btnConcordo, Qt::LeftButton);
        QTest::keyClicks(w.edtEmail, QStringLiteral("educacao@anapolis.go.gov.br"));
        QTest::keyClicks(w.edtConfirmacaoEmail, QStringLiteral("educacao@anapolis.go.gov.br"));
        QTest::mouseClick(Botao(w, "btnProximo_2"), Qt::LeftButton);
        QTest::keyClicks(w.edtSenha, Senha);
        QTest::mouseClick(Botao(w, "btnEnviar"), Qt::LeftButton);
        EXPECT_EQ(w.passo(), PassoSucesso) << w.memErro->toPlainText().toStdString();
        // Waits up to 5 seconds for Close to become enabled after sending.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.actFechar->isEnabled(); }, 5000));
        QTest::mouseClick(Botao(w, "btnFechar_5"), Qt::LeftButton);
    });
    transmite();
    ASSERT_TRUE(abriu);

    // The transmission file next to the declaration holds the file the service received,
    // under its bare name, with the verification result.
    ASSERT_EQ(servico.declaracoes().size(), 1u);
    const QString transmissao = arquivos + QStringLiteral("M520110_2006_6.cml");
    PastaTeste extraida;
    QStringList extraidos;
    // The .cml file is unpacked to check that it holds exactly the declaration the service
    // received.
    DesempacotaArquivos(transmissao, extraida.caminho(), &extraidos);
    ASSERT_EQ(extraidos.size(), 1);
    EXPECT_EQ(QFileInfo(extraidos[0]).fileName(), QStringLiteral("M520110.xml"));
    EXPECT_EQ(PastaTeste::Le(extraidos[0]), servico.declaracoes()[0]);
    EXPECT_TRUE(servico.declaracoes()[0].contains(
        "<Total_Aviso>0</Total_Aviso><Total_Erros>0</Total_Erros><Criticas_Inibidas/>"));
    // No .zip file remains beside the declaration.
    EXPECT_FALSE(QFileInfo::exists(arquivos + QStringLiteral("M520110_2006_6.zip")));

    // Afterwards the file's own receipt element is empty; the address is in tavro.ini.
    const QByteArray depois = PastaTeste::Le(arquivo);
    // The receipt element in the declaration stays empty and the address appears nowhere in the
    // file; it is kept in the ini under a key ending with the municipality code.
    EXPECT_TRUE(depois.contains("<Criticas_Inibidas/><Email_Recibo/></Configuracao>"));
    EXPECT_FALSE(depois.contains("anapolis"));
    EXPECT_EQ(QSettings(pasta.caminho(QStringLiteral("tavro.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("Transmissao/EmailRecibo520110"))
                  .toString(),
              QStringLiteral("educacao@anapolis.go.gov.br"));
    // Transmitting leaves nothing for the user to save.
    EXPECT_FALSE(declaracao().dadosAlterados());

    // The next time the address is proposed; cancelling sends nothing.
    QString proposto;
    // On the second transmission the wizard only reads the proposed e-mail and then cancels.
    QuandoModal<TfrmTavroNet> cancela([&](TfrmTavroNet* w) {
        proposto = w->edtEmail->text();
        QTest::mouseClick(Botao(*w, "btnCancelar_1"), Qt::LeftButton);
    });
    transmite();
    EXPECT_EQ(proposto, QStringLiteral("educacao@anapolis.go.gov.br"));
    // Cancelling adds no declaration on the service.
    EXPECT_EQ(servico.declaracoes().size(), 1u);
    EXPECT_EQ(PastaTeste::Le(arquivo).count("<Email_Recibo"), 2);
}

TEST_F(TransmissaoJanela, AvisoAusenteInformadoSemAbrirOAssistente) {
    // Deleting one notice makes the transmission fail after the totals confirmation, before the
    // wizard opens.
    QFile::remove(pasta.caminho(QStringLiteral("Metadados_Mun_2006/AvisoTransmissaoDados.crtf")));
    InteracaoRoteirizada ui;
    ui.esperaPergunta(Confira, Resposta::Sim);
    ui.esperaMensagem(Icone::Erro, QStringLiteral("Não foi possível iniciar o sistema porque não "
                                                  "foram encontrados um ou mais arquivos"));
    janela->acoes().actTransmitirDados->trigger();
    EXPECT_TRUE(servico.pedidos().empty());
    // The empty receipt element is never written, because the wizard did not run.
    EXPECT_FALSE(PastaTeste::Le(arquivo).contains("<Email_Recibo/></Configuracao>"));
}
