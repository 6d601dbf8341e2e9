// The main window's declaration flows end to end, offscreen: the opening screen, a new
// declaration through the state and municipality choosers, save, open (and refusal), and the
// pages of the institutions, the supplementary tables and the demonstrative, across
// declaration swaps.

#include "janela/JanelaCompleta.h"

#include "declaration/MetadadosCompletos.h"

#include "controls/NumberEdit.h"
#include "controls/VariantGrid.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"
#include "model/ui/ModeloArvore.h"
#include "model/ui/PaginaDemonstrativo.h"
#include "model/ui/PaginaIndireta.h"
#include "model/ui/PaginaInstituicao.h"
#include "model/ui/PastaInfComp.h"
#include "model/ui/PastaPlanilha.h"
#include "shell/principal/EstadoAcoes.h"
#include "shell/ui/AcoesArquivos.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/InteracaoGui.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace tavro;
using namespace tavro::teste;

namespace {

using Modo = TfrmSelecaoAcao::Modo;
using Acao = TfrmSelecaoAcao::Acao;

// Only the start of each prompt's text, enough for the script to tell the prompts apart. The full
// text of the first appears in the new-declaration test.
const QString PerguntaPreencher = QStringLiteral("Você selecionou o Município");
const QString PerguntaExiste = QStringLiteral("Já existe um arquivo referente a esse município");
const QString PerguntaIndireta =
    QStringLiteral("O seu município tem entidade de administração indireta");
const QString PerguntaConsolida = QStringLiteral("O balanço que será utilizado");
const QString InformacaoConsolidada = QStringLiteral("As informações fornecidas deverão estar");
const QString Salvo = QStringLiteral("Arquivo salvo corretamente.");
const QString PerguntaVeska = QStringLiteral("Deseja importar os dados de receita do VESKA agora?");

// The chooser's entries in order, so a whole list can be compared at once.
QStringList Itens(QComboBox* c) {
    QStringList textos;
    for (int i = 0; i < c->count(); ++i) {
        textos << c->itemText(i);
    }
    return textos;
}

// The enabled actions among a fixed set, in the order listed, each named by objectName or by its
// text when it has none.
QStringList Habilitadas(const AcoesPrincipal& a) {
    QStringList nomes;
    for (QAction* acao :
         {a.actNovoArquivo, a.actAbrirArquivo, a.actSalvarDados, a.actIncorporarDados,
          a.actVerificarDados, a.actExportarDados, a.actImportarDadosVeska, a.actTransmitirDados,
          a.actManualInstrucoes, a.actSobre, a.actSair, a.mnuCartas, a.relQuadroResumo}) {
        if (acao->isEnabled()) {
            nomes << (acao->objectName().isEmpty() ? acao->text() : acao->objectName());
        }
    }
    return nomes;
}

// Scripted answers, but the real status window: the main window stays disabled under it for the
// whole long operation, as a user sees it.
class InteracaoComStatus : public InteracaoRoteirizada {
public:
    // gui_ is the real status window, parented to the main window.
    explicit InteracaoComStatus(QWidget* janela) : gui_(janela) {}
    void mostraStatus(const QString& texto) override {
        // Recorded for status() and also shown for real, so the main window is disabled under it.
        InteracaoRoteirizada::mostraStatus(texto);
        gui_.mostraStatus(texto);
    }
    // Only the real window is closed.
    void fechaStatus() override { gui_.fechaStatus(); }

private:
    InteracaoGui gui_;
};

// Answers every request for institution data with the next name (none left: cancel).
class FonteNomes : public FonteDadosInstituicao {
public:
    std::deque<QString> nomes;
    int pedidos = 0;
    // Hands out the queued names in order, each with the same CNPJ, and returns nullptr once the
    // queue is empty. pedidos counts every call, including the ones that return nothing.
    std::unique_ptr<TInstituicao> pedeDados(const QString&, const TInstituicao*) override {
        ++pedidos;
        if (nomes.empty()) {
            return nullptr;
        }
        auto i = std::make_unique<TInstituicao>(nomes.front());
        i->defineCnpj(QStringLiteral("11222333000181"));
        nomes.pop_front();
        return i;
    }
};

class FluxosJanela : public JanelaCompleta {
protected:
    void SetUp() override {
        // preparaAmbiente must come first: the window needs the metadata and the environment it
        // fills.
        preparaAmbiente();
        criaJanela();
    }

    void TearDown() override { fechaJanela(); }

    // A fresh run: a new session and window over the same files.
    void criaJanela() {
        // Every file list the window shows asks this hook. The mode is recorded and the next
        // queued choice returned; with the queue empty, a default EscolhaArquivo comes back.
        abreJanela([this](TfrmTavro& j) {
            j.ganchos().escolheArquivo = [this](Modo modo) {
                modos.push_back(modo);
                TfrmTavro::EscolhaArquivo e;
                if (!escolhas.empty()) {
                    e = escolhas.front();
                    escolhas.pop_front();
                }
                return e;
            };
        });
    }

    PaginaDadosGerais* gerais() { return janela->paginaDadosGerais(); }

    // Queues what the next file list returns. Entries are used in order, one for each list shown.
    void listaDevolve(Acao acao, const QString& caminho = {}) {
        TfrmTavro::EscolhaArquivo e;
        e.acao = acao;
        e.caminho = caminho;
        escolhas.push_back(e);
    }

    // "Novo", then the state and the municipality; the script answers the questions.
    void novaDeclaracao(const QString& municipio, const QStringList& respostas) {
        janela->acoes().actNovoArquivo->trigger();
        escolhe(gerais()->cbxUF(), QStringLiteral("Goiás"));
        InteracaoComStatus ui(janela.get());
        // Answer i goes to question i: S means Sim, anything else Nao.
        const QString perguntas[] = {PerguntaPreencher, PerguntaIndireta, PerguntaConsolida};
        for (int i = 0; i < respostas.size(); ++i) {
            ui.esperaPergunta(perguntas[i],
                              respostas[i] == QLatin1String("S") ? Resposta::Sim : Resposta::Nao);
            // A consolidated Sim adds the information box after the third question.
            if (i == 2 && respostas[i] == QLatin1String("S")) {
                ui.esperaMensagem(Icone::Informacao, InformacaoConsolidada);
            }
        }
        // Every answer given and the first one Yes: the declaration is built.
        const bool cria = respostas.size() >= 2 && respostas[0] == QLatin1String("S") &&
                          (respostas[1] == QLatin1String("N") || respostas.size() == 3);
        // Example: {S,N} builds the declaration, and so does {S,S,S}. {S,S} stops before the third
        // question, and {N} never builds. Only a build asks the revenue import question.
        if (cria) {
            ui.esperaPergunta(PerguntaVeska, Resposta::Nao);
        }
        escolhe(gerais()->cbxMunicipio(), municipio);
    }

    // Saves, expecting the success box, and returns the path the save should use: the file folder
    // plus M, the municipality code and .xml (Anápolis gives M520110.xml).
    QString salva() {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, Salvo);
        janela->acoes().actSalvarDados->trigger();
        return arquivos + QStringLiteral("M%1.xml").arg(declaracao().gerais().codigoMunicipio);
    }

    // Consumed by the file-list hook, front first.
    std::deque<TfrmTavro::EscolhaArquivo> escolhas;
    // One entry per file list shown, in order.
    std::vector<Modo> modos;
};

}  // namespace

TEST_F(FluxosJanela, NovaDeclaracaoPelosSeletoresComAsPerguntas) {
    struct Caso {
        QStringList respostas;  // fill?, indirect?, consolidated?
        bool nodoIndireta;
        bool consolidado;
    } casos[] = {
        {{QStringLiteral("S"), QStringLiteral("N")}, false, true},
        {{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}, false, true},
        {{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")}, true, false},
    };
    for (const Caso& c : casos) {
        const std::string rotulo = c.respostas.join(QLatin1Char('/')).toStdString();
        {
            // The previous case left a declaration with changes: "Não" discards it.
            InteracaoRoteirizada ui;
            // From the second case on, the previous declaration has unsaved changes, so the
            // discard question is scripted only then.
            if (declaracao().dadosAlterados()) {
                ui.esperaPergunta(PerguntaDescarte, Resposta::Nao);
            }
            janela->acoes().actNovoArquivo->trigger();
        }
        // Empty declaration: the state chooser lists the states by name and is open.
        EXPECT_EQ(declaracao().arvore().quantidade(), 0);
        EXPECT_TRUE(gerais()->cbxUF()->isEnabled());
        EXPECT_EQ(Itens(gerais()->cbxUF()),
                  (QStringList{QStringLiteral("Distrito Federal"), QStringLiteral("Goiás")}));
        EXPECT_EQ(gerais()->cbxUF()->currentIndex(), -1);
        EXPECT_FALSE(gerais()->cbxMunicipio()->isEnabled());
        EXPECT_FALSE(gerais()->tabResponsaveis()->isEnabled());

        escolhe(gerais()->cbxUF(), QStringLiteral("Goiás"));
        EXPECT_EQ(Itens(gerais()->cbxMunicipio()),
                  (QStringList{QStringLiteral("Anápolis"), QStringLiteral("Goiânia")}));
        EXPECT_TRUE(gerais()->cbxMunicipio()->isEnabled());
        // Save stays off: a state alone does not make a declaration.
        EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
        {
            // The real status window, so the status texts are both shown and recorded.
            InteracaoComStatus ui(janela.get());
            ui.esperaPergunta(QStringLiteral("Você selecionou o Município Goiânia (Goiás).\r"
                                             "Deseja preencher os dados desse município?"),
                              Resposta::Sim);
            ui.esperaPergunta(PerguntaIndireta,
                              c.respostas[1] == QLatin1String("S") ? Resposta::Sim : Resposta::Nao);
            if (c.respostas.size() > 2) {
                ui.esperaPergunta(PerguntaConsolida, c.respostas[2] == QLatin1String("S")
                                                         ? Resposta::Sim
                                                         : Resposta::Nao);
                if (c.respostas[2] == QLatin1String("S")) {
                    ui.esperaMensagem(Icone::Informacao, InformacaoConsolidada);
                }
            }
            ui.esperaPergunta(PerguntaVeska, Resposta::Nao);
            escolhe(gerais()->cbxMunicipio(), QStringLiteral("Goiânia"));
            // The build shows exactly one status text while it works.
            EXPECT_EQ(ui.status(), QStringList{QStringLiteral("Inicializando planilhas...")});
        }
        const Declaracao& d = declaracao();
        EXPECT_EQ(d.arvore().temNodoIndireta(), c.nodoIndireta) << rotulo;
        EXPECT_EQ(d.gerais().balancoConsolidado, c.consolidado) << rotulo;
        EXPECT_EQ(d.gerais().codigoMunicipio, 520870);
        EXPECT_EQ(d.municipio().populacao, 1220412.0);  // the reference data were loaded
        EXPECT_TRUE(d.dadosAlterados());
        // Ready for work: choosers locked, responsible data open, node 0 selected.
        EXPECT_FALSE(gerais()->cbxUF()->isEnabled());
        EXPECT_FALSE(gerais()->cbxMunicipio()->isEnabled());
        EXPECT_EQ(gerais()->cbxMunicipio()->currentText(), QStringLiteral("Goiânia"));
        EXPECT_TRUE(gerais()->tabResponsaveis()->isEnabled());
        EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());
        EXPECT_TRUE(janela->trvArvore()->isEnabled());
        EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaDadosGerais);
        ModeloArvore* m = janela->modeloArvore();
        // After the build, the top two levels of the tree are expanded.
        EXPECT_TRUE(janela->trvArvore()->isExpanded(m->indicePosicao(0)));
        EXPECT_TRUE(janela->trvArvore()->isExpanded(m->indicePosicao(1)));
        EXPECT_EQ(QApplication::focusWidget(), gerais()->responsavelReceita()->edtNome());
        janela->trvArvore()->selecionaPosicao(PosCompletaDireta);
        // Any node other than the general data shows the header with the state and municipality,
        // separated by three spaces.
        EXPECT_EQ(janela->lblCabecalho()->text(), QStringLiteral("UF: Goiás   Município: Goiânia"));
    }
}

TEST_F(FluxosJanela, RecusarOMunicipioLimpaOsSeletoresENadaECriado) {
    // An existing file of the municipality adds the second question.
    QFile(arquivos + QStringLiteral("M520110.xml")).open(QIODevice::WriteOnly);
    struct Caso {
        QStringList perguntas;
        QList<Resposta> respostas;
    } casos[] = {
        {{PerguntaPreencher}, {Resposta::Nao}},
        {{PerguntaPreencher, PerguntaExiste}, {Resposta::Sim, Resposta::Nao}},
    };
    // Two refusals: Nao to the first question, or Sim then Nao to the existing file. Either way
    // the window returns to the empty state with the state chooser reset.
    for (const Caso& c : casos) {
        janela->acoes().actNovoArquivo->trigger();
        escolhe(gerais()->cbxUF(), QStringLiteral("Goiás"));
        InteracaoRoteirizada ui;
        for (int i = 0; i < c.perguntas.size(); ++i) {
            ui.esperaPergunta(c.perguntas[i], c.respostas[i]);
        }
        escolhe(gerais()->cbxMunicipio(), QStringLiteral("Anápolis"));
        EXPECT_EQ(gerais()->cbxUF()->currentIndex(), -1);
        EXPECT_TRUE(gerais()->cbxUF()->isEnabled());
        EXPECT_EQ(gerais()->cbxMunicipio()->count(), 0);
        EXPECT_FALSE(gerais()->cbxMunicipio()->isEnabled());
        EXPECT_EQ(declaracao().arvore().quantidade(), 0);
        EXPECT_FALSE(declaracao().gerais().municipioEscolhido());
        EXPECT_FALSE(declaracao().dadosAlterados());
        EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
        EXPECT_FALSE(gerais()->tabResponsaveis()->isEnabled());
    }

    // A state without its municipality file: the box, and the municipality chooser stays shut.
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Erro,
                      QStringLiteral("Não foi possível encontrar o arquivo de munípios da UF "
                                     "selecionada. Experimente reinstalar o sistema para "
                                     "corrigir este erro."));
    // Distrito Federal is listed but has no municipality file, so choosing it shows the error.
    escolhe(gerais()->cbxUF(), QStringLiteral("Distrito Federal"));
    EXPECT_FALSE(gerais()->cbxMunicipio()->isEnabled());
    EXPECT_EQ(gerais()->cbxMunicipio()->count(), 0);
}

TEST_F(FluxosJanela, SalvarFecharEReabrirEncontraTudo) {
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    PainelResponsavel* receita = gerais()->responsavelReceita();
    QTest::keyClicks(receita->edtNome(), QStringLiteral("Maria da Silva"));
    TNumberEdit* realizada = gerais()->edtReceitaRealizada();
    realizada->setFocus(Qt::TabFocusReason);
    // Typed with a comma as the decimal separator; it reads back as 1234.56.
    QTest::keyClicks(realizada, QStringLiteral("1234,56"));
    pastaCarregada(1)->defineCelula(1, 2, QStringLiteral("321,5"), true);  // Receitas, FUNDEF, RR
    // Saved with the focus still in the money field: the field's value goes too.
    const QString caminho = salva();
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_FALSE(declaracao().dadosAlterados());
    EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
    EXPECT_EQ(declaracao().arquivoAtual(), caminho);

    // Another run: the opening list offers the file, which opens.
    criaJanela();
    // Queued before TelaInicial, so the opening list returns Abrir with the saved path.
    listaDevolve(Acao::Abrir, caminho);
    janela->TelaInicial();
    // Exactly one list was shown, in the opening mode.
    EXPECT_EQ(modos, std::vector<Modo>{TfrmSelecaoAcao::Abertura});
    EXPECT_EQ(declaracao().arquivoAtual(), caminho);
    EXPECT_FALSE(declaracao().dadosAlterados());
    EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
    EXPECT_EQ(gerais()->responsavelReceita()->edtNome()->text(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(gerais()->edtReceitaRealizada()->Value(), 1234.56);
    EXPECT_EQ(gerais()->cbxUF()->currentText(), QStringLiteral("Goiás"));
    EXPECT_EQ(gerais()->cbxMunicipio()->currentText(), QStringLiteral("Anápolis"));
    EXPECT_FALSE(gerais()->cbxUF()->isEnabled());
    EXPECT_TRUE(gerais()->tabResponsaveis()->isEnabled());
    // The cell's text survived the save and the reopen.
    EXPECT_EQ(pastaCarregada(1)->celulaTexto(1, 2), QStringLiteral("321,5"));
    EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaDadosGerais);
    janela->trvArvore()->selecionaPosicao(PosCompletaReceitas);
    EXPECT_EQ(janela->lblCabecalho()->text(), QStringLiteral("UF: Goiás   Município: Anápolis"));
    EXPECT_TRUE(janela->lblCabecalho()->isVisible());
}

// The pages other than the general data are built when first shown: whether built before or
// after a declaration replaced the previous one, they show the declaration open now, with its
// enabled state, and write into it.
TEST_F(FluxosJanela, PaginasMostramADeclaracaoAbertaQuandoQuerQueSejamMontadas) {
    // Searches for the first node whose page is Limites and returns its position, or -1 when there
    // is none.
    const auto posicaoLimites = [this] {
        const TArvore& arvore = declaracao().arvore();
        for (int i = 0; i < arvore.quantidade(); ++i) {
            if (PaginaDoNodo(arvore.nodo(i)->tipo()) == Pagina::Limites) {
                return i;
            }
        }
        return -1;
    };
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    janela->trvArvore()->selecionaPosicao(PosCompletaDireta);
    QTest::keyClicks(janela->paginaAdministracaoDireta()->edtNome(), QStringLiteral("Prefeitura"));
    janela->trvArvore()->selecionaPosicao(posicaoLimites());
    // Choosing the differing methodology sets opcao to 1, as checked after the save.
    QTest::mouseClick(janela->paginaLimites()->rbDifere(), Qt::LeftButton);
    QTest::keyClicks(janela->paginaLimites()->edtNome(), QStringLiteral("Rui"));
    janela->trvArvore()->selecionaPosicao(PosCompletaDadosGerais);
    const QString caminho = salva();
    EXPECT_EQ(declaracao().gerais().administracaoDireta.nome, QStringLiteral("Prefeitura"));
    EXPECT_EQ(declaracao().gerais().limites.opcao, 1);

    struct Caso {
        const char* passo;
        bool abre;         // the saved file, else a new declaration
        bool visitaAntes;  // the pages asked for before the swap (built for the old one)
    } casos[] = {
        {"novo, páginas montadas antes", false, true},
        {"abre, páginas montadas antes", true, true},
        {"novo, páginas montadas depois", false, false},
        {"abre, páginas montadas depois", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        // Asking for the pages builds them while the old declaration is still open. The checks
        // below show that they follow the swap.
        if (c.visitaAntes) {
            janela->paginaAdministracaoDireta();
            janela->paginaLimites();
        }
        if (c.abre) {
            listaDevolve(Acao::Abrir, caminho);
            InteracaoRoteirizada ui;
            // The first case starts from a saved declaration and the later ones from typed
            // changes, so the discard question is scripted only when there are changes.
            if (declaracao().dadosAlterados()) {
                ui.esperaPergunta(PerguntaDescarte, Resposta::Nao);
            }
            janela->acoes().actAbrirArquivo->trigger();
        } else {
            {
                InteracaoRoteirizada ui;
                if (declaracao().dadosAlterados()) {
                    ui.esperaPergunta(PerguntaDescarte, Resposta::Nao);
                }
                janela->acoes().actNovoArquivo->trigger();
            }
            // No Goiânia file is ever saved here, so the existing-file question never comes up.
            novaDeclaracao(QStringLiteral("Goiânia"), {QStringLiteral("S"), QStringLiteral("N")});
        }
        janela->trvArvore()->selecionaPosicao(PosCompletaDireta);
        // A new declaration shows an empty name; the opened file shows the saved one.
        EXPECT_EQ(janela->paginaAdministracaoDireta()->edtNome()->text(),
                  c.abre ? QStringLiteral("Prefeitura") : QString());
        // Typing goes into the declaration open now.
        QTest::keyClicks(janela->paginaAdministracaoDireta()->edtEmail(), QStringLiteral("a@b.br"));
        EXPECT_EQ(declaracao().gerais().administracaoDireta.email, QStringLiteral("a@b.br"));
        janela->trvArvore()->selecionaPosicao(posicaoLimites());
        PaginaLimites* limites = janela->paginaLimites();
        EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Limites));
        // The saved opcao 1 shows as rbDifere checked with the justification enabled; a new
        // declaration has neither.
        EXPECT_EQ(limites->rbDifere()->isChecked(), c.abre);
        EXPECT_EQ(limites->grpJustificativa()->isEnabled(), c.abre);
        EXPECT_EQ(limites->edtNome()->text(), c.abre ? QStringLiteral("Rui") : QString());
        janela->trvArvore()->selecionaPosicao(PosCompletaDadosGerais);
    }
}

TEST_F(FluxosJanela, NovaDeclaracaoAceitaDigitacaoEmCadaCampoDosDadosGerais) {
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    PaginaDadosGerais* g = gerais();
    PainelResponsavel* receita = g->responsavelReceita();
    PainelResponsavel* despesa = g->responsavelDespesa();
    // What the declaration holds, written as it was typed.
    auto valor = [](double v) {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    // aba is the responsible tab that holds the field, or null for fields on the page itself. lido
    // reads the stored value back as text.
    struct Campo {
        const char* nome;
        QWidget* campo;
        PainelResponsavel* aba;
        QString digitado;
        std::function<QString(const DadosGerais&)> lido;
    } campos[] = {
        {"nome receita", receita->edtNome(), receita, QStringLiteral("Maria da Silva"),
         [](const DadosGerais& d) { return d.responsavelReceita.nome; }},
        {"CPF receita", receita->edtCPF(), receita, QStringLiteral("52998224725"),
         [](const DadosGerais& d) { return d.responsavelReceita.cpf; }},
        {"telefone receita", receita->edtTelefone(), receita, QStringLiteral("6232221100"),
         [](const DadosGerais& d) { return d.responsavelReceita.telefone; }},
        {"e-mail receita", receita->edtEmail(), receita, QStringLiteral("maria@anapolis.go.br"),
         [](const DadosGerais& d) { return d.responsavelReceita.email; }},
        {"nome despesa", despesa->edtNome(), despesa, QStringLiteral("Joao Souza"),
         [](const DadosGerais& d) { return d.responsavelDespesa.nome; }},
        {"CNPJ despesa", despesa->edtCNPJ(), despesa, QStringLiteral("11222333000181"),
         [](const DadosGerais& d) { return d.responsavelDespesa.cnpj; }},
        {"telefone despesa", despesa->edtTelefone(), despesa, QStringLiteral("6232221101"),
         [](const DadosGerais& d) { return d.responsavelDespesa.telefone; }},
        {"e-mail despesa", despesa->edtEmail(), despesa, QStringLiteral("joao@anapolis.go.br"),
         [](const DadosGerais& d) { return d.responsavelDespesa.email; }},
        {"previsão", g->edtPrevisaoAtualizada(), nullptr, QStringLiteral("1000,10"),
         [=](const DadosGerais& d) { return valor(d.receita.previsaoAtualizada); }},
        {"realizada", g->edtReceitaRealizada(), nullptr, QStringLiteral("2000,20"),
         [=](const DadosGerais& d) { return valor(d.receita.receitaRealizada); }},
        {"receita orçada", g->edtReceitaOrcada(), nullptr, QStringLiteral("3000,30"),
         [=](const DadosGerais& d) { return valor(d.receita.receitaOrcada); }},
        {"dotação", g->edtDotacaoAtualizada(), nullptr, QStringLiteral("4000,40"),
         [=](const DadosGerais& d) { return valor(d.despesa.dotacaoAtualizada); }},
        {"empenhada", g->edtDespesaEmpenhada(), nullptr, QStringLiteral("5000,50"),
         [=](const DadosGerais& d) { return valor(d.despesa.despesaEmpenhada); }},
        {"liquidada", g->edtDespesaLiquidada(), nullptr, QStringLiteral("6000,60"),
         [=](const DadosGerais& d) { return valor(d.despesa.despesaLiquidada); }},
        {"paga", g->edtDespesaPaga(), nullptr, QStringLiteral("7000,70"),
         [=](const DadosGerais& d) { return valor(d.despesa.despesaPaga); }},
        {"despesa orçada", g->edtDespesaOrcada(), nullptr, QStringLiteral("8000,80"),
         [=](const DadosGerais& d) { return valor(d.despesa.despesaOrcada); }},
        {"recibo", g->edtRecibo(), nullptr, QStringLiteral("123456789"),
         [=](const DadosGerais& d) { return QString::number(d.numeroReciboAnoAnterior, 'f', 0); }},
    };
    // A usable field must not have this grey background.
    const QColor prata(192, 192, 192);
    {
        // Switching to a blank "Despesa" tab offers to copy the revenue responsible.
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("Deseja copiar os dados do responsável pela receita?"),
                          Resposta::Nao);
        for (const Campo& c : campos) {
            // The first Despesa field moves to the blank Despesa tab, which asks the copy question
            // answered above.
            if (c.aba != nullptr) {
                g->tabResponsaveis()->setCurrentWidget(c.aba);
            }
            // Usable at once, as a user finds it: white, reachable with Tab, taking a click.
            EXPECT_TRUE(c.campo->isEnabled()) << c.nome;
            EXPECT_NE(c.campo->palette().color(QPalette::Base), prata) << c.nome;
            EXPECT_TRUE(c.campo->focusPolicy() & Qt::TabFocus) << c.nome;
            // Clicked near the left edge at mid height, as a user clicks into text.
            QTest::mouseClick(c.campo, Qt::LeftButton, {}, QPoint(4, c.campo->height() / 2));
            EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.nome;
            QApplication::processEvents();  // a money field selects its text after the click
            // Ctrl+A selects whatever is there, including a masked value, so the typing replaces
            // it.
            QTest::keyClick(c.campo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.campo, c.digitado);
        }
        // Commits the field still being edited before the declaration is read.
        janela->confirmaEdicaoPendente();
        QApplication::processEvents();
    }
    // Each field's typed text matches what the declaration holds: money through valor, the receipt
    // as a number with no decimals.
    for (const Campo& c : campos) {
        EXPECT_EQ(c.lido(declaracao().gerais()), c.digitado) << c.nome;
    }

    // Saved, closed and opened again: every value is back in its field.
    const QString caminho = salva();
    criaJanela();
    listaDevolve(Acao::Abrir, caminho);
    janela->TelaInicial();
    ASSERT_EQ(declaracao().arquivoAtual(), caminho);
    for (const Campo& c : campos) {
        EXPECT_EQ(c.lido(declaracao().gerais()), c.digitado) << c.nome;
    }
    // The CNPJ field gives back its digits without the mask.
    EXPECT_EQ(gerais()->responsavelDespesa()->edtCNPJ()->valor(), QStringLiteral("11222333000181"));
    EXPECT_EQ(gerais()->edtRecibo()->text(), QStringLiteral("123456789"));
}

TEST_F(FluxosJanela, ArquivoDeOutroPeriodoRecusadoSemMudarNada) {
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    QTest::keyClicks(gerais()->responsavelReceita()->edtNome(), QStringLiteral("Maria"));
    const QString caminho = salva();
    QByteArray doc = PastaTeste::Le(caminho);
    // Rewritten to period 5 and a different name, so an accepted open would visibly change the
    // window.
    doc.replace("<Num_Peri>6</Num_Peri>", "<Num_Peri>5</Num_Peri>");
    doc.replace("Maria", "Outra");
    PastaTeste outra;
    // Written under another folder with the same file name.
    const QString periodo5 = outra.escreve(QStringLiteral("M520110.xml"), doc);

    // Kept to show that after the refusal the window still holds the same declaration object and
    // field widgets.
    Declaracao* antes = &declaracao();
    QLineEdit* nome = gerais()->responsavelReceita()->edtNome();
    // After the refusal the list comes back; the second queued choice cancels it.
    listaDevolve(Acao::Abrir, periodo5);
    listaDevolve(Acao::Cancelada);
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Erro, QStringLiteral("Você está tentando abrir um arquivo do TAVRO "
                                                  "2006/5."));
    janela->acoes().actAbrirArquivo->trigger();
    // Refused: the list came back (and was cancelled); the window shows what it showed.
    EXPECT_EQ(modos,
              (std::vector<Modo>{TfrmSelecaoAcao::SomenteAbrir, TfrmSelecaoAcao::SomenteAbrir}));
    EXPECT_EQ(&declaracao(), antes);
    EXPECT_EQ(gerais()->responsavelReceita()->edtNome(), nome);
    EXPECT_EQ(nome->text(), QStringLiteral("Maria"));
    EXPECT_EQ(declaracao().gerais().responsavelReceita.nome, QStringLiteral("Maria"));
    EXPECT_GT(declaracao().arvore().quantidade(), 0);
    EXPECT_TRUE(janela->trvArvore()->isEnabled());
}

TEST_F(FluxosJanela, TelaInicialCanceladaDeixaAJanelaVazia) {
    // A cancelled opening list leaves no declaration, so only the actions usable without one are
    // enabled.
    listaDevolve(Acao::Cancelada);
    janela->TelaInicial();
    EXPECT_EQ(Habilitadas(janela->acoes()),
              (QStringList{QStringLiteral("actNovoArquivo"), QStringLiteral("actAbrirArquivo"),
                           QStringLiteral("actManualInstrucoes"), QStringLiteral("actSobre"),
                           QStringLiteral("actSair")}));
    EXPECT_FALSE(janela->trvArvore()->isEnabled());
    EXPECT_FALSE(gerais()->cbxUF()->isEnabled());

    // "Criar novo arquivo" on the opening screen opens the state chooser.
    listaDevolve(Acao::Nova);
    janela->TelaInicial();
    EXPECT_TRUE(gerais()->cbxUF()->isEnabled());
    EXPECT_EQ(gerais()->cbxUF()->count(), 2);
    // One mode is recorded per list shown.
    EXPECT_EQ(modos.size(), 2u);
}

TEST_F(FluxosJanela, InstituicoesPelaPaginaDaAdministracaoIndireta) {
    FonteNomes fonte;
    fonte.nomes = {QStringLiteral("Fundação Escola")};
    // The window asks this source for each institution added.
    janela->defineFonteInstituicoes(&fonte);
    // S,S,N: indirect administration yes, consolidated no, so the tree has the indirect node.
    novaDeclaracao(QStringLiteral("Anápolis"),
                   {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")});
    // Saved so that the added institution is the only change.
    salva();
    ASSERT_FALSE(declaracao().dadosAlterados());

    janela->trvArvore()->selecionaPosicao(PosCompletaIndireta);
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::AdministracaoIndireta));
    TfrmPaginaIndireta* indireta = janela->frmIndireta();
    ASSERT_TRUE(indireta->isVisible());
    // Editar stays off while the list is empty.
    EXPECT_FALSE(indireta->btnEditar->isEnabled());
    {
        // No question is scripted: adding only asks the source.
        InteracaoRoteirizada ui;
        indireta->btnAdicionar->click();
    }
    ASSERT_EQ(declaracao().instituicoes().quantidade(), 1);
    EXPECT_TRUE(declaracao().dadosAlterados());
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());
    EXPECT_EQ(indireta->lista()->rowCount(), 1);
    EXPECT_TRUE(indireta->btnEditar->isEnabled());
    // The new institution is selected and shown on its page.
    TInstituicao* escola = declaracao().instituicoes().instituicao(0);
    // Adding selects the new institution's node and shows its page.
    EXPECT_EQ(janela->posicaoSelecionada(), declaracao().arvore().posicao(escola));
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Instituicao));
    EXPECT_EQ(janela->frmInstituicao()->instituicao(), escola);
    EXPECT_EQ(janela->frmInstituicao()->edtNome->text(), QStringLiteral("Fundação Escola"));

    // Its supplementary folder shows its tables on the spreadsheet page; a data-entry folder
    // its spreadsheet.
    const int posInfComp =
        declaracao().arvore().posicao(pastaCarregada(14, janela->posicaoSelecionada()));
    // Code 14 is searched from the institution's position, so the folder found belongs to this
    // institution.
    janela->trvArvore()->selecionaPosicao(posInfComp);
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Planilha));
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), janela->frmPastaInfComp());
    EXPECT_EQ(janela->frmPastaInfComp()->pasta(), declaracao().arvore().pasta(posInfComp));
    janela->trvArvore()->selecionaPosicao(PosCompletaReceitas);
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), janela->frmPastaPlanilha());
    EXPECT_EQ(janela->frmPastaPlanilha()->pasta(),
              declaracao().arvore().pasta(PosCompletaReceitas));
    // Leaving the supplementary page detaches its folder.
    EXPECT_EQ(janela->frmPastaInfComp()->pasta(), nullptr);

    // A new declaration: new pages over the new (empty) list, still asking the same source.
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(PerguntaDescarte, Resposta::Nao);
        // Nao discards. The pages are rebuilt over the new declaration, but the source set earlier
        // is kept.
        janela->acoes().actNovoArquivo->trigger();
    }
    EXPECT_EQ(janela->frmIndireta()->lista()->rowCount(), 0);
    EXPECT_EQ(janela->frmInstituicao()->instituicao(), nullptr);
    fonte.nomes = {QStringLiteral("Autarquia")};
    escolhe(gerais()->cbxUF(), QStringLiteral("Goiás"));
    {
        InteracaoRoteirizada ui;
        // The Anápolis file was saved above, so the existing-file question comes up, answered Sim.
        ui.esperaPergunta(PerguntaPreencher, Resposta::Sim)
            .esperaPergunta(PerguntaExiste, Resposta::Sim)
            .esperaPergunta(PerguntaIndireta, Resposta::Sim)
            .esperaPergunta(PerguntaConsolida, Resposta::Nao)
            .esperaPergunta(PerguntaVeska, Resposta::Nao);
        escolhe(gerais()->cbxMunicipio(), QStringLiteral("Anápolis"));
    }
    janela->trvArvore()->selecionaPosicao(PosCompletaIndireta);
    janela->frmIndireta()->btnAdicionar->click();
    // Two requests in all, which shows the source was kept across the swap.
    EXPECT_EQ(fonte.pedidos, 2);
    ASSERT_EQ(declaracao().instituicoes().quantidade(), 1);
    EXPECT_EQ(declaracao().instituicoes().instituicao(0)->nome(), QStringLiteral("Autarquia"));
}

TEST_F(FluxosJanela, InclusaoEExclusaoDeInstituicaoDesfeitasPeloMenuEditar) {
    FonteNomes fonte;
    fonte.nomes = {QStringLiteral("Fundação Escola")};
    janela->defineFonteInstituicoes(&fonte);
    novaDeclaracao(QStringLiteral("Anápolis"),
                   {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")});
    salva();
    QAction* desfazer = janela->acoes().actDesfazer;
    QAction* refazer = janela->acoes().actRefazer;
    janela->trvArvore()->selecionaPosicao(PosCompletaIndireta);
    janela->frmIndireta()->btnAdicionar->click();
    ASSERT_EQ(declaracao().instituicoes().quantidade(), 1);
    TInstituicao* escola = declaracao().instituicoes().instituicao(0);
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer inclusão da instituição Fundação Escola"));
    // Code 11 is searched from the institution's position, giving a folder of this institution
    // whose cell is typed before the deletion.
    TPasta* receitas = pastaCarregada(11, declaracao().arvore().posicao(escola));
    receitas->defineCelula(1, 2, QStringLiteral("321"), true);

    // Deleted from its own page: undo brings the same institution back, values and all, and
    // shows it.
    janela->trvArvore()->selecionaPosicao(declaracao().arvore().posicao(escola));
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("excluir a instituição"), Resposta::Sim);
        janela->frmInstituicao()->btnExcluir->click();
    }
    EXPECT_EQ(declaracao().instituicoes().quantidade(), 0);
    // Deleting moves the selection back to the indirect administration node.
    EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaIndireta);
    EXPECT_EQ(janela->frmIndireta()->lista()->rowCount(), 0);
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer exclusão da instituição Fundação Escola"));
    desfazer->trigger();
    ASSERT_EQ(declaracao().instituicoes().quantidade(), 1);
    // Undo restores the same object, so the earlier pointers, the institution and its folder, are
    // valid again.
    EXPECT_EQ(declaracao().instituicoes().instituicao(0), escola);
    EXPECT_EQ(janela->frmIndireta()->lista()->rowCount(), 1);
    EXPECT_EQ(janela->posicaoSelecionada(), declaracao().arvore().posicao(escola));
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Instituicao));
    EXPECT_EQ(janela->frmInstituicao()->instituicao(), escola);
    EXPECT_EQ(receitas->celulaTexto(1, 2), QStringLiteral("321"));

    // Back past the typing and the inclusion: the saved state, the institution gone.
    desfazer->trigger();
    desfazer->trigger();
    EXPECT_EQ(declaracao().instituicoes().quantidade(), 0);
    EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaIndireta);
    EXPECT_FALSE(declaracao().dadosAlterados());
    EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
    EXPECT_EQ(refazer->text(), QStringLiteral("Refazer inclusão da instituição Fundação Escola"));
    // Redo in the opposite order, inclusion then typing; the cell reads 321 again through the same
    // folder pointer.
    refazer->trigger();
    refazer->trigger();
    EXPECT_EQ(receitas->celulaTexto(1, 2), QStringLiteral("321"));
    EXPECT_TRUE(declaracao().dadosAlterados());
}

TEST_F(FluxosJanela, EdicaoPendenteDoDemonstrativoConfirmadaAoSairEAoSalvar) {
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    const int posDemonstrativo = declaracao().arvore().posicaoDemonstrativo();
    TVariantGrid* grade = janela->frmDemonstrativo()->ngrDespConsolSubfun;
    // The first key opens the cell editor, which takes the focus. The rest is typed into the
    // editor and left uncommitted.
    auto digitaCelula = [&](int c, int r, const char* texto) {
        grade->setFocus();
        grade->SetCurrentCell(c, r);
        QTest::keyClick(grade, texto[0]);  // opens the cell editor, which stays open
        QWidget* editor = QApplication::focusWidget();
        // A failed ASSERT here returns from the lambda only.
        ASSERT_NE(editor, grade);
        QTest::keyClicks(editor, QString::fromLatin1(texto + 1));
    };
    {
        InteracaoRoteirizada ui;
        // Selecting the demonstrative shows its advisory, once per selection.
        ui.esperaAviso(QStringLiteral("O Demonstrativo da Função Educação"));
        janela->trvArvore()->selecionaPosicao(posDemonstrativo);
    }
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Demonstrativo));
    digitaCelula(1, 30, "75");
    // Leaving the page commits the open editor, so the value reaches the declaration.
    janela->trvArvore()->selecionaPosicao(PosCompletaDireta);
    EXPECT_EQ(declaracao().demonstrativo().texto(1, 30), QStringLiteral("75"));

    {
        InteracaoRoteirizada ui;
        ui.esperaAviso(QStringLiteral("O Demonstrativo da Função Educação"));
        janela->trvArvore()->selecionaPosicao(posDemonstrativo);
    }
    digitaCelula(2, 31, "8");
    // Saving with the editor still open also commits it, so the file holds the value.
    const QString caminho = salva();
    EXPECT_TRUE(QString::fromUtf8(PastaTeste::Le(caminho))
                    .contains(QStringLiteral("<Despesa_Liquidada>8</Despesa_Liquidada>")));

    // One advisory per selection, from the demonstrative page only; none with the hints off.
    janela->acoes().dicasDesabilitar->trigger();
    InteracaoRoteirizada semAviso;
    janela->trvArvore()->selecionaPosicao(PosCompletaDireta);
    janela->trvArvore()->selecionaPosicao(posDemonstrativo);
}

// The file actions of the "Arquivos" menu reach their flows from the window: export and import
// of the CSV file, incorporation (the tree as after an open), the revenue import and the backup
// copy refused while there are unsaved changes.
TEST_F(FluxosJanela, AcoesDoMenuArquivos) {
    novaDeclaracao(QStringLiteral("Anápolis"), {QStringLiteral("S"), QStringLiteral("N")});
    pastaCarregada(1)->defineCelula(1, 2, QStringLiteral("10"), true);
    const QString salvo = salva();
    // Found among the window's children by object name. The hooks set below replace its scope and
    // parts dialogs.
    auto* acoes = janela->findChild<AcoesArquivos*>(QStringLiteral("acoesArquivos"));
    ASSERT_NE(acoes, nullptr);
    QStringList titulos;
    // Each scope question records its title and picks the whole tree.
    acoes->escolheEscopo = [&](const QString& titulo) {
        titulos << titulo;
        return std::optional<EscopoArvore>(EscopoArvore::Tudo);
    };
    const QString csv = pasta.caminho(QStringLiteral("M520110.csv"));
    {
        InteracaoRoteirizada ui;
        ui.esperaSalvar(csv).esperaMensagem(Icone::Informacao,
                                            QStringLiteral("Exportação terminada com sucesso."));
        janela->acoes().actExportarDados->trigger();
    }
    EXPECT_TRUE(QFile::exists(csv));

    // The cell changes after the export, and the import brings 10 back from the CSV file. The
    // import counts as a change.
    janela->trvArvore()->selecionaPosicao(PosCompletaReceitas);
    pastaCarregada(1)->defineCelula(1, 2, QStringLiteral("20"), true);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(csv).esperaMensagem(Icone::Informacao, QStringLiteral("Dados importados."));
        janela->acoes().actImportarDados->trigger();
    }
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Exportar para arquivo..."),
                                    QStringLiteral("Importar arquivo")}));
    EXPECT_EQ(pastaCarregada(1)->celulaTexto(1, 2), QStringLiteral("10"));
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());

    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao,
                          QStringLiteral("Salve os dados antes de realizar esta operação."));
        // The backup copy is refused while there are unsaved changes.
        janela->acoes().actCriarCopiaSeguranca->trigger();
    }
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Para realizar esta operação"))
            .esperaAbrir(QString());
        // The revenue import shows a notice, then a file dialog answered with an empty path.
        janela->acoes().actImportarDadosVeska->trigger();
    }

    // Set to 30 so that incorporating the saved file, with every part, visibly brings 10 back.
    pastaCarregada(1)->defineCelula(1, 2, QStringLiteral("30"), true);
    acoes->escolhePartes = [] { return std::optional(PartesIncorporacao::Todas()); };
    {
        InteracaoRoteirizada ui;
        // Sim to the unsaved-data question lets the incorporation go on.
        ui.esperaPergunta(QStringLiteral("Há dados não salvos."), Resposta::Sim)
            .esperaAbrir(salvo)
            .esperaAviso(QStringLiteral("Os dados do arquivo selecionado foram incorporados."));
        janela->acoes().actIncorporarDados->trigger();
    }
    EXPECT_EQ(pastaCarregada(1)->celulaTexto(1, 2), QStringLiteral("10"));
    // As after an open, the general data is selected, and the declaration still has unsaved
    // changes.
    EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaDadosGerais);
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());
}
