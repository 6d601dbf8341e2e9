#include "shell/ui/Principal.h"

#include "model/ui/ModeloArvore.h"
#include "shell/Log.h"
#include "shell/MensagemUsuario.h"
#include "shell/Plataforma.h"
#include "shell/principal/DadosTeste.h"
#include "shell/ui/AberturaExterna.h"
#include "shell/ui/Controles.h"
#include "shell/ui/EnterComoTab.h"
#include "shell/ui/MenusPrincipal.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/Sobre.h"
#include "shell/ui/VisaoArvore.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavro {

namespace {

// A page that may be taller than the window scrolls instead of squeezing its fields.
QWidget* ComRolagem(QWidget* pagina) {
    auto* rolagem = new QScrollArea();
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(pagina);
    return rolagem;
}

// An empty frame another feature fills.
QWidget* Moldura(const char* nome) {
    auto* moldura = new QWidget();
    moldura->setObjectName(QString::fromLatin1(nome));
    auto* caixa = new QVBoxLayout(moldura);
    caixa->setContentsMargins(0, 0, 0, 0);
    return moldura;
}

QDate DataDoExecutavel() {
    return QFileInfo(CaminhoExecutavel()).lastModified().date();
}

}  // namespace

TfrmTavro::TfrmTavro(const Ambiente& ambiente, Declaracao& declaracao, QWidget* parent)
    : QMainWindow(parent), ambiente_(ambiente), declaracao_(declaracao) {
    setObjectName(QStringLiteral("frmTavro"));
    ganchos_.abreDocumento = AbreComProgramaPadrao;
    ganchos_.iniciaPrograma = IniciaProgramaDestacado;

    acoes_ = CriaAcoes(this);
    MontaMenus(*this, acoes_);
    rotuloPeriodo_ = MontaBarraFerramentas(*this, acoes_);
    montaAreaCentral();

    acoes_.mostraDepuracao(ambiente_.modoDepuracao);
    // Hints are read in a larger type. (How long they stay visible is the platform's choice:
    // the toolkit has no global setting for it.)
    QFont fonteDica = QToolTip::font();
    fonteDica.setPointSize(10);
    QToolTip::setFont(fonteDica);
    // Debug runs go through many spreadsheets: their filling hints start switched off.
    dicasLigadas_ = !ambiente_.modoDepuracao;

    defineTextos();
    conectaAcoes();
    connect(&declaracao_, &Declaracao::mudou, this, &TfrmTavro::AtualizaEstadoAcoes);
    carregaDaDeclaracao();
    resize(1024, 720);
}

TfrmTavro::~TfrmTavro() = default;

void TfrmTavro::montaAreaCentral() {
    modelo_ = new ModeloArvore(declaracao_.arvore(), this);
    arvore_ = new VisaoArvore(*modelo_);

    auto* direita = new QWidget();
    auto* caixa = new QVBoxLayout(direita);
    caixa->setContentsMargins(4, 4, 4, 4);
    cabecalho_ = new QLabel(direita);
    cabecalho_->setObjectName(QStringLiteral("lblCabecalho"));
    QFont fonte = cabecalho_->font();
    fonte.setBold(true);
    fonte.setPixelSize(16);
    cabecalho_->setFont(fonte);
    cabecalho_->setContentsMargins(4, 2, 4, 6);
    cabecalho_->hide();
    caixa->addWidget(cabecalho_);

    dadosGerais_ = new PaginaDadosGerais(declaracao_);
    direta_ = new PaginaAdministracaoDireta(declaracao_);
    limites_ = new PaginaLimites(declaracao_);
    indireta_ = Moldura("pagIndireta");
    instituicao_ = Moldura("pagInstituicao");
    planilha_ = Moldura("pagPlanilha");
    demonstrativo_ = Moldura("pagDemonstrativo");

    // In the order of Pagina.
    paginas_ = new QStackedWidget(direita);
    paginas_->addWidget(ComRolagem(dadosGerais_));
    paginas_->addWidget(ComRolagem(direta_));
    paginas_->addWidget(indireta_);
    paginas_->addWidget(instituicao_);
    paginas_->addWidget(planilha_);
    paginas_->addWidget(demonstrativo_);
    paginas_->addWidget(ComRolagem(limites_));
    caixa->addWidget(paginas_, 1);

    auto* divisor = new QSplitter(Qt::Horizontal, this);
    divisor->addWidget(arvore_);
    divisor->addWidget(direita);
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
    divisor->setCollapsible(1, false);
    divisor->setSizes({265, 760});
    setCentralWidget(divisor);

    // Inputs start white with tab stops; the choosers wait for the new-declaration flow.
    for (QWidget* p : {static_cast<QWidget*>(dadosGerais_), static_cast<QWidget*>(direta_),
                       static_cast<QWidget*>(limites_)}) {
        HabilitaControles(p, true);
    }
    for (QComboBox* seletor : {dadosGerais_->cbxUF(), dadosGerais_->cbxMunicipio()}) {
        seletor->setEnabled(false);
        AjustaCorCampo(seletor);
    }

    teclado_ = new EnterComoTab(this);
    teclado_->instala(dadosGerais_);
    teclado_->instala(direta_);
    teclado_->instala(limites_);
    dadosGerais_->instalaTeclado(*teclado_);

    connect(arvore_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmTavro::selecaoMudou);
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        AtualizaEstadoAcoes();
        Q_EMIT nodoSelecionado(nullptr);
    });
}

void TfrmTavro::defineTextos() {
    const Metadados& md = declaracao_.metadados();
    periodo_ = {md.ano, md.periodo, md.descricaoPeriodo, md.ultimoPeriodoAno};
    tituloAplicacao_ = TituloAplicacao(periodo_);
    setWindowTitle(TituloJanela(periodo_, ambiente_.versaoPrograma, DataDoExecutavel()));
    rotuloPeriodo_->setText(RotuloPeriodo(periodo_));
    dadosGerais_->defineTextos(RotulosDosTotais(periodo_));
}

void TfrmTavro::conectaAcoes() {
    AcoesPrincipal& a = acoes_;
    connect(a.actNovoArquivo, &QAction::triggered, this, [this] {
        if (ConfirmaDescarte() && ganchos_.novaDeclaracao) {
            ganchos_.novaDeclaracao();
        }
    });
    connect(a.actAbrirArquivo, &QAction::triggered, this, [this] {
        if (ConfirmaDescarte() && ganchos_.abrirDeclaracao) {
            ganchos_.abrirDeclaracao();
        }
    });
    connect(a.actSalvarDados, &QAction::triggered, this, [this] {
        if (ganchos_.salvar) {
            ganchos_.salvar();
        }
        AtualizaEstadoAcoes();
    });
    connect(a.actManualInstrucoes, &QAction::triggered, this, [this] {
        AbreManual(ambiente_.pastaPrograma, declaracao_.ano(), ganchos_.abreDocumento);
    });
    connect(a.actSobre, &QAction::triggered, this, &TfrmTavro::mostraSobre);
    connect(a.actSair, &QAction::triggered, this, &QWidget::close);
    connect(a.actAtualizaTavro, &QAction::triggered, this, [this] {
        if (ExecutaAtualizacao(declaracao_, ambiente_.pastaPrograma, ganchos_.iniciaPrograma)) {
            close();
        }
    });
    connect(a.actInicializaDadosTeste, &QAction::triggered, this, &TfrmTavro::inicializaDadosTeste);
    connect(a.dicasHabilitar, &QAction::triggered, this, [this] { dicasLigadas_ = true; });
    connect(a.dicasDesabilitar, &QAction::triggered, this, [this] { dicasLigadas_ = false; });
}

int TfrmTavro::posicaoSelecionada() const {
    return arvore_->posicaoSelecionada();
}

QWidget* TfrmTavro::pagina(Pagina p) const {
    return paginas_->widget(static_cast<int>(p));
}

void TfrmTavro::AtualizaEstadoAcoes() {
    const EstadoAcoes anterior = estado_;
    estado_ = CalculaEstadoAcoes(declaracao_, posicaoSelecionada());
    acoes_.aplica(estado_);
    arvore_->setEnabled(estado_.arvore);
    // Recolouring every field costs little, but only a real change should touch them.
    if (!estadoAplicado_ || anterior.dadosResponsaveis != estado_.dadosResponsaveis) {
        dadosGerais_->habilitaDados(estado_.dadosResponsaveis);
    }
    if (!estadoAplicado_ || anterior.justificativa != estado_.justificativa) {
        limites_->habilitaJustificativa(estado_.justificativa);
    }
    estadoAplicado_ = true;
    const DadosGerais& g = declaracao_.gerais();
    cabecalho_->setText(TextoCabecalho(g.nomeUF, g.nomeMunicipio));
    cabecalho_->setVisible(estado_.cabecalho);
    paginas_->setCurrentWidget(pagina(estado_.pagina));
}

bool TfrmTavro::ConfirmaDescarte() {
    const bool confirmado = tavro::ConfirmaDescarte(declaracao_, ganchos_.salvar);
    AtualizaEstadoAcoes();
    return confirmado;
}

void TfrmTavro::carregaDaDeclaracao() {
    dadosGerais_->carrega();
    direta_->carrega();
    limites_->carrega();
    AtualizaEstadoAcoes();
}

void TfrmTavro::selecaoMudou(const QModelIndex& atual, const QModelIndex& anterior) {
    TArvore& arvore = declaracao_.arvore();
    if (TNodo* saindo = arvore.nodo(modelo_->posicao(anterior))) {
        Q_EMIT saindoDoNodo(saindo);
    }
    AtualizaEstadoAcoes();
    TNodo* nodo = arvore.nodo(modelo_->posicao(atual));
    Q_EMIT nodoSelecionado(nodo);
    if (nodo != nullptr && nodo->tipo() == NodoDemonstrativo && dicasLigadas_) {
        mostraAvisoDemonstrativo();
    }
}

void TfrmTavro::mostraAvisoDemonstrativo() {
    // A new notice each time, so "Sempre exibir este aviso" does not carry over.
    TMensagemUsuario aviso(ambiente_.modoDepuracao);
    aviso.texto = AvisoDemonstrativoFuncao;
    aviso.ExibeMensagem();
}

void TfrmTavro::inicializaDadosTeste() {
    InicializaDadosTeste(declaracao_.gerais());
    carregaDaDeclaracao();
    declaracao_.marcaAlteracao();
}

void TfrmTavro::mostraSobre() {
    TfrmSobre sobre(ambiente_.versaoPrograma, DataDoExecutavel(), this);
    sobre.exec();
}

void TfrmTavro::closeEvent(QCloseEvent* evento) {
    if (!ConfirmaEncerramento(declaracao_, ganchos_.salvar)) {
        AtualizaEstadoAcoes();
        evento->ignore();
        return;
    }
    GravaLog(LinhaFimExecucao);
    evento->accept();
}

}  // namespace tavro
