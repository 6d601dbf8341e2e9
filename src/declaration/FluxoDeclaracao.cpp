#include "declaration/FluxoDeclaracao.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/NomesArquivos.h"
#include "base/Plataforma.h"
#include "declaration/EscritaXml.h"
#include "declaration/Municipios.h"
#include "model/Pasta.h"

#include <QFile>
#include <QFileInfo>

namespace tavro {

void ConstroiArvore(Declaracao& d, bool comIndireta) {
    TArvore& a = d.arvore();
    a.reinicia(d.ano(), d.periodo());
    a.constroiEsqueleto(comIndireta);
    a.defineAtualizacaoAutomatica(false);
    a.carregaPastas(QStringLiteral("D"), 1);
    a.carregaPastas(QStringLiteral("A"), a.quantidade() - 1);
    a.instalaNotificacoes([&d](TPasta&) { d.marcaAlteracao(); });
    for (TPasta* c : {a.pastaConsolidadaReceita(), a.pastaConsolidadaDespesa()}) {
        if (c != nullptr && !c->carregada()) {
            c->carrega();
        }
    }
    a.defineAtualizacaoAutomatica(true);
}

bool EscolheMunicipio(Declaracao& d, int codigoMunicipio, const QString& pastaArquivos) {
    DadosGerais& g = d.gerais();
    Tabela& municipios = d.metadados().geral.municipios(g.siglaUF);
    const int linha = municipios.aberta()
                          ? municipios.localiza({QStringLiteral("COD_MUNI")}, {codigoMunicipio})
                          : -1;
    if (linha < 0) {
        return false;
    }
    const QString nome = municipios.texto(linha, u"NOM_MUNI");
    InteracaoUsuario& ui = Interacao();
    if (!ui.confirma(
            QStringLiteral(
                "Você selecionou o Município %1 (%2).\rDeseja preencher os dados desse município?")
                .arg(nome, g.nomeUF))) {
        return false;
    }
    if (QFileInfo::exists(pastaArquivos + NomeArquivoDeclaracao(codigoMunicipio)) &&
        !ui.confirma(
            QStringLiteral("Já existe um arquivo referente a esse município. Deseja continuar?"))) {
        return false;
    }
    bool usaIndireta = false;
    bool consolidado = true;
    if (ui.confirma(QStringLiteral(
            "O seu município tem entidade de administração indireta com despesa em educação?"))) {
        usaIndireta = true;
        consolidado =
            ui.confirma(QStringLiteral("O balanço que será utilizado como fonte de informação para "
                                       "o preenchimento consolida os dados da "
                                       "Administração Direta e das Entidades de Administração "
                                       "Indireta com despesa em educação?"));
        if (consolidado) {
            ui.informacao(QStringLiteral(
                "As informações fornecidas deverão estar consolidadas, portanto, não deverão "
                "ser consideradas as transferências intragovernamentais."));
        }
    }
    StatusAberto status(QStringLiteral("Inicializando planilhas..."));
    g.codigoMunicipio = codigoMunicipio;
    g.nomeMunicipio = nome;
    g.usaIndireta = usaIndireta;
    g.balancoConsolidado = consolidado;
    ConstroiArvore(d, usaIndireta && !consolidado);
    CarregaDadosMunicipio(d);
    d.marcaAlteracao();
    return true;
}

bool SalvaDeclaracao(Declaracao& d, const QString& pastaArquivos, const QString& textoStatus,
                     const QString& mensagemFinal) {
    if (!d.dadosAlterados()) {
        return true;
    }
    // The demonstrative's computed lines follow the spreadsheets as they are now.
    d.demonstrativo().calcula(d.arvore());
    const int codigo = d.gerais().codigoMunicipio;
    const QString alvo = pastaArquivos + NomeArquivoDeclaracao(codigo);
    {
        StatusAberto status(textoStatus);
        try {
            GravaDeclaracao(d, alvo);
        } catch (const Excecao& e) {
            Interacao().erro(e.mensagem());
            return false;
        }
        d.defineArquivoAtual(alvo);
        const QString antigo = pastaArquivos + QStringLiteral("M%1.cml").arg(codigo);
        if (QFileInfo::exists(antigo)) {
            ApagaArquivo(antigo, false);
        }
        d.defineDadosAlterados(false);
    }
    Interacao().informacao(mensagemFinal);
    return true;
}

bool AbreDeclaracao(std::unique_ptr<Declaracao>& atual, Metadados& metadados,
                    const QString& caminho, const QString& pastaArquivos) {
    QByteArray conteudo;
    ConfiguracaoArquivo cfg;
    try {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
        }
        conteudo = f.readAll();
        cfg = LeConfiguracao(conteudo, caminho);
    } catch (const Excecao& e) {
        Interacao().erro(e.mensagem());
        return false;
    }
    if (cfg.ano != QString::number(metadados.ano) ||
        cfg.periodo != QString::number(metadados.periodo)) {
        Interacao().erro(
            QStringLiteral(
                "Você está tentando abrir um arquivo do TAVRO %1. Este arquivo não corresponde à "
                "esta versão do TAVRO.")
                .arg(cfg.ano + QLatin1Char('/') + cfg.periodo));
        return false;
    }
    auto nova = std::make_unique<Declaracao>(metadados);
    {
        StatusAberto status(QStringLiteral("Abrindo arquivo de planilhas..."));
        DadosGerais& g = nova->gerais();
        g.codigoMunicipio = cfg.codigoMunicipio;
        g.nomeMunicipio = cfg.nomeMunicipio;
        g.siglaUF = cfg.siglaUF;
        g.usaIndireta = cfg.usaIndireta;
        g.balancoConsolidado = cfg.balancoConsolidado;
        try {
            ConstroiArvore(*nova, cfg.usaIndireta && !cfg.balancoConsolidado);
            nova->arvore().defineAtualizacaoAutomatica(false);
            LeDeclaracao(*nova, conteudo, caminho, SelecaoLeitura{});
            nova->demonstrativo().calcula(nova->arvore());
            nova->arvore().defineAtualizacaoAutomatica(true);
            // The computed lines of the demonstrative come from the folders just read.
            nova->demonstrativo().calcula(nova->arvore());
        } catch (const Excecao& e) {
            Interacao().erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".\r\n%2")
                                 .arg(caminho, e.mensagem()));
            return false;
        }
        nova->defineArquivoAtual(caminho);
    }
    atual = std::move(nova);
    if (cfg.versao == VersaoPrograma(false)) {
        atual->defineDadosAlterados(false);
        return true;
    }
    atual->marcaAlteracao();
    if (Interacao().pergunta(
            QStringLiteral(
                "O arquivo que você abriu é de uma versão diferente do TAVRO. Você precisa "
                "convertê-lo para esta versão. Deseja fazê-lo agora?"),
            Botoes::SimNao, Icone::Informacao, Resposta::Sim) == Resposta::Sim) {
        SalvaDeclaracao(*atual, pastaArquivos, QStringLiteral("Convertendo arquivo..."),
                        QStringLiteral("Conversão terminada."));
    }
    return true;
}

}  // namespace tavro
