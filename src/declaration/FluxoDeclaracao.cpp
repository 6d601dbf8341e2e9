/*
 * Builds, opens and saves declarations. ConstroiArvore lays out a declaration's tree from the
 * folder-structure tables, and EscolheMunicipio fills a new declaration after the user's answers.
 * SalvaDeclaracao writes the file, first keeping a copy of an older-version file through
 * GuardaVersaoAnterior. AbreDeclaracao checks a file's year, period and version, then reads it
 * into a fresh Declaracao. While it parses, a helper thread opens the structure tables and the
 * municipality figures. The structure tables in Metadados are shared by every declaration and must
 * be open before any tree is built.
 */
#include "declaration/FluxoDeclaracao.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/NomesArquivos.h"
#include "base/Plataforma.h"
#include "base/Versao.h"
#include "declaration/EscritaXml.h"
#include "declaration/Municipios.h"
#include "declaration/ReceitaVeska.h"
#include "model/Pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <memory>

namespace tavro {

namespace {

// The same six-table list serves both AbreTabelasEstrutura and the all-open check in
// AbreDeclaracao, so the two always agree on which tables the tree needs.
std::array<Tabela*, 6> TabelasEstrutura(TdtmClassesCDS& c) {
    return {&c.cdsPasta,     &c.cdsPastaItem,     &c.cdsPastaColuna,
            &c.cdsPastaAcum, &c.cdsPastaAcumForm, &c.cdsPastaCelInib};
}

}  // namespace

// Opens the tables in list order; an Excecao from one ends the loop, leaving the later tables as
// they were.
void AbreTabelasEstrutura(TdtmClassesCDS& c) {
    for (Tabela* t : TabelasEstrutura(c)) {
        t->abre();
    }
}

void ConstroiArvore(Declaracao& d, bool comIndireta) {
    TArvore& a = d.arvore();
    a.reinicia(d.ano(), d.periodo());
    a.constroiEsqueleto(comIndireta);
    // Automatic updating stays off from the loading of the folders until the consolidated folders
    // are loaded, and is switched on again as the last step.
    a.defineAtualizacaoAutomatica(false);
    a.carregaPastas(QStringLiteral("D"), 1);
    // This position is read after the "D" folders are in, so it counts the nodes that load added.
    a.carregaPastas(QStringLiteral("A"), a.quantidade() - 1);
    // The callback holds a reference to `d`; each folder edit it reports marks `d` as changed.
    a.instalaNotificacoes([&d](TPasta&) { d.marcaAlteracao(); });
    // Either consolidated folder may be absent (null) or already loaded; only a present, unloaded
    // one is loaded here.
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
    // A negative row stands for "not found", and also for a state table that is not open. Both
    // cases return false before anything is changed.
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
    // Worked cases: answering yes and then no gives usaIndireta true and consolidado false, so the
    // tree gets the indirect node. Answering no to the first question keeps false/true, and
    // yes/yes gives true/true; both build without it.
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
    {
        // The status stays shown while the general data are set, the tree is built and the
        // municipality data are loaded. It ends before the VESKA question.
        StatusAberto status(QStringLiteral("Inicializando planilhas..."));
        g.codigoMunicipio = codigoMunicipio;
        g.nomeMunicipio = nome;
        g.usaIndireta = usaIndireta;
        g.balancoConsolidado = consolidado;
        ConstroiArvore(d, usaIndireta && !consolidado);
        CarregaDadosMunicipio(d);
    }
    if (ui.confirma(PerguntaImportaVeska)) {
        ImportaReceitaVeska(d);
    }
    d.marcaAlteracao();
    // Building the new declaration is no step the user could undo.
    d.reiniciaHistorico();
    return true;
}

bool SalvaDeclaracao(Declaracao& d, const QString& pastaArquivos, const QString& textoStatus,
                     const QString& mensagemFinal) {
    // With no unsaved changes nothing is written and no message is shown, yet true is returned
    // because the flag is already clear.
    if (!d.dadosAlterados()) {
        return true;
    }
    // The demonstrative's computed lines follow the spreadsheets as they are now.
    d.demonstrativo().calcula(d.arvore());
    const int codigo = d.gerais().codigoMunicipio;
    const QString alvo = pastaArquivos + NomeArquivoDeclaracao(codigo);
    QString mensagem = mensagemFinal;
    {
        StatusAberto status(textoStatus);
        try {
            // The copy is made before the write. If it throws, the catch below returns false
            // before GravaDeclaracao runs, so the existing file is not replaced.
            const CopiaVersaoAnterior copia = GuardaVersaoAnterior(alvo, codigo);
            GravaDeclaracao(d, alvo);
            if (!copia.caminho.isEmpty()) {
                mensagem +=
                    QStringLiteral("\r\nO arquivo anterior, da versão %1, foi guardado em \"%2\".")
                        .arg(copia.versao, QDir::toNativeSeparators(copia.caminho));
            }
        } catch (const Excecao& e) {
            Interacao().erro(e.mensagem());
            return false;
        }
        // Reached only after a successful write: the current file is set and any old-format
        // "M<code>.cml" file is deleted. The changes flag is cleared last.
        d.defineArquivoAtual(alvo);
        const QString antigo = pastaArquivos + QStringLiteral("M%1.cml").arg(codigo);
        if (QFileInfo::exists(antigo)) {
            ApagaArquivo(antigo, false);
        }
        d.defineDadosAlterados(false);
    }
    Interacao().informacao(mensagem);
    return true;
}

bool AbreDeclaracao(std::unique_ptr<Declaracao>& atual, Metadados& metadados,
                    const QString& caminho, const QString& pastaArquivos) {
    // Any read or configuration error is reported and returns false before a Declaracao is
    // created, so `atual` is untouched.
    QByteArray conteudo;
    ConfiguracaoArquivo cfg;
    try {
        conteudo = LeArquivoInteiro(caminho);
        cfg = LeConfiguracao(conteudo, caminho);
    } catch (const Excecao& e) {
        Interacao().erro(e.mensagem());
        return false;
    }
    // The file's year and period are text, compared against the metadata numbers turned into text.
    if (cfg.ano != QString::number(metadados.ano) ||
        cfg.periodo != QString::number(metadados.periodo)) {
        Interacao().erro(
            QStringLiteral(
                "Você está tentando abrir um arquivo do TAVRO %1. Este arquivo não corresponde à "
                "esta versão do TAVRO.")
                .arg(cfg.ano + QLatin1Char('/') + cfg.periodo));
        return false;
    }
    if (VersaoMaisNova(cfg.versao)) {
        Interacao().erro(
            QStringLiteral("Este arquivo foi gravado por uma versão mais nova do TAVRO "
                           "(%1). Atualize o programa para abri-lo.")
                .arg(cfg.versao));
        return false;
    }
    OcorrenciasLeitura ocorrencias;
    auto nova = std::make_unique<Declaracao>(metadados);
    {
        StatusAberto status(QStringLiteral("Abrindo arquivo de planilhas..."));
        DadosGerais& g = nova->gerais();
        g.codigoMunicipio = cfg.codigoMunicipio;
        g.nomeMunicipio = cfg.nomeMunicipio;
        g.siglaUF = cfg.siglaUF;
        g.usaIndireta = cfg.usaIndireta;
        g.balancoConsolidado = cfg.balancoConsolidado;
        // Two things of the metadata take as long as parsing the file, and need nothing of it:
        // the folder-structure tables the tree is built from, and the municipality's reference
        // figures, from their large tables. A helper thread reads them in that order, while
        // this one parses the file, then builds the tree and reads the folders. A
        // municipality's code starts with its state's (520870 is in 52, Goiás): the figures are
        // kept when the file's general data name the same UF and municipality.
        auto estruturaLida = std::make_shared<std::promise<void>>();
        // The promise is owned through a shared_ptr copied into the lambda, so it stays alive as
        // long as whichever thread holds the function.
        std::future<void> estrutura = estruturaLida->get_future();
        TdtmClassesCDS& classes = metadados.classes;
        std::function<void()> leEstrutura = [&classes, estruturaLida] {
            try {
                AbreTabelasEstrutura(classes);
                estruturaLida->set_value();
            } catch (...) {
                estruturaLida->set_exception(std::current_exception());
            }
        };
        const auto tabelas = TabelasEstrutura(classes);
        // When the tables are already open, or the file names no municipality, the reading runs
        // here on this thread and the function is emptied. antecipaDadosMunicipio then receives no
        // function to run. A failure is stored in the promise either way.
        if (cfg.codigoMunicipio <= 0 ||
            std::all_of(tabelas.begin(), tabelas.end(), [](Tabela* t) { return t->aberta(); })) {
            // Read by an earlier open, or a file naming no municipality (refused by the read
            // below): no thread for that.
            leEstrutura();
            leEstrutura = {};
        }
        if (cfg.codigoMunicipio > 0) {
            // Integer division keeps the state's leading digits of the municipality code.
            nova->antecipaDadosMunicipio(cfg.codigoMunicipio / 10000, cfg.codigoMunicipio,
                                         std::move(leEstrutura));
        }
        try {
            DocumentoAnalisado documento = AnalisaDeclaracao(std::move(conteudo), caminho);
            // Waits until the structure tables are open and rethrows any exception the reading
            // stored, before the tree, which needs them, is built.
            estrutura.get();
            ConstroiArvore(*nova, cfg.usaIndireta && !cfg.balancoConsolidado);
            // ConstroiArvore ends with automatic updating on; it is switched off again while the
            // file's folders are read.
            nova->arvore().defineAtualizacaoAutomatica(false);
            LeDeclaracao(*nova, *documento, caminho, SelecaoLeitura{}, &ocorrencias);
            // The parsed document is released as soon as the folders are read, before the
            // remaining steps.
            documento.reset();
            ConcluiDadosMunicipio(*nova);
            nova->demonstrativo().calcula(nova->arvore());
            nova->arvore().defineAtualizacaoAutomatica(true);
            // The computed lines of the demonstrative come from the folders just read.
            nova->demonstrativo().calcula(nova->arvore());
        } catch (const Excecao& e) {
            // The helper thread ends before the message box lets the windows paint again.
            nova.reset();
            Interacao().erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".\r\n%2")
                                 .arg(caminho, e.mensagem()));
            return false;
        }
        nova->defineArquivoAtual(caminho);
    }
    // `atual` is replaced only here, after every step of the read has succeeded.
    atual = std::move(nova);
    if (!ocorrencias.vazia()) {
        ocorrencias.gravaLog(caminho);
        Interacao().aviso(ocorrencias.aviso(QFileInfo(caminho).fileName()));
    }
    // A file of the running version opens with no unsaved changes. Any other version is marked
    // changed and the conversion is offered; declining keeps it open, still marked changed.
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

// Only the text before the first dot is compared: "3.1.0" gives 3. A major part that is not a
// number gives false, so such a file is not refused here.
bool VersaoMaisNova(const QString& versaoArquivo) {
    bool ok = false;
    const int maior = versaoArquivo.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok && maior > VersaoMaior;
}

CopiaVersaoAnterior GuardaVersaoAnterior(const QString& arquivo, int codigoMunicipio) {
    // No copy is returned when the file is absent, is not a readable declaration, is already of
    // this version, or belongs to another municipality.
    if (!QFileInfo::exists(arquivo)) {
        return {};
    }
    ConfiguracaoArquivo cfg;
    try {
        cfg = LeConfiguracaoArquivo(arquivo);
    } catch (const Excecao&) {
        return {};  // not a declaration: nothing to convert from
    }
    // Another municipality's file is not replaced at all (GravaDeclaracao refuses it).
    if (cfg.versao == VersaoPrograma(false) || cfg.codigoMunicipio != codigoMunicipio) {
        return {};
    }
    const QString versao = cfg.versao;
    QFile original(arquivo);
    if (!original.open(QIODevice::ReadOnly)) {
        throw Excecao(
            QStringLiteral("Não foi possível ler o arquivo \"%1\" para guardar uma cópia dele.")
                .arg(arquivo));
    }
    const QByteArray bytes = original.readAll();
    // The version goes into a file name: only its ASCII letters, digits and dots.
    QString nomeVersao;
    // Example: " 2.0 beta " is trimmed to "2.0 beta" and becomes "2.0_beta", because the space is
    // replaced.
    for (QChar c : versao.trimmed()) {
        const bool aceito = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('.'));
        nomeVersao += aceito ? c : QLatin1Char('_');
    }
    if (nomeVersao.isEmpty()) {
        nomeVersao = QStringLiteral("desconhecida");
    }
    const QFileInfo info(arquivo);
    const QString base =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-versao-") + nomeVersao);
    QString copia = base + QStringLiteral(".xml");
    // Example: when "M520870-versao-2.0.xml" exists, "-2.xml" is tried, then "-3.xml", until a
    // free name is found.
    for (int n = 2; QFileInfo::exists(copia); ++n) {
        copia = base + QStringLiteral("-%1.xml").arg(n);
    }
    QSaveFile f(copia);
    // QSaveFile only replaces the target on commit, so a failed write leaves no partial copy under
    // that name.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        throw Excecao(QStringLiteral("Não foi possível guardar uma cópia do arquivo anterior em "
                                     "\"%1\" (%2). O arquivo não foi substituído; libere a "
                                     "pasta para gravação e salve novamente.")
                          .arg(copia, f.errorString()));
    }
    return {copia, versao};
}

}  // namespace tavro
