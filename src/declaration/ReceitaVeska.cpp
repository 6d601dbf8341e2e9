/*
 * Imports the revenue accounts of the other system's data file into the declaration's
 * direct-administration revenue spreadsheet. LeReceitaVeska parses the XML, checks the period and
 * the municipality, finds the source folder and the target TPasta, and fills a ReceitaVeska with
 * summed cell texts and notices, leaving the cell values alone. AplicaReceitaVeska then replaces
 * the spreadsheet's values in one batched change. ImportaReceitaVeska drives both from the user's
 * action: it turns each exception into a message and stops before any change when reading fails.
 */
#include "declaration/ReceitaVeska.h"

#include "base/CodificacaoXml.h"
#include "base/ConvencoesLocais.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/AvisoOcorrencias.h"
#include "declaration/EscritaXml.h"
#include "declaration/ValorImportado.h"

#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

namespace tavro {

namespace {

// One translation pair of Latin-1 literals: `de` is the other system's account code, `para` this
// program's.
struct ParContas {
    const char* de;
    const char* para;
};

// Where the other system's chart of revenue accounts differs from this program's.
constexpr ParContas TabelaContas[] = {
    {"1112043100", "1112040000"}, {"1300000000", "1390000000"}, {"1721350000", "1721350099"},
    {"1721090010", "1721099900"}, {"1723000000", "1723000099"}, {"1730000000", "1730000099"},
    {"1740000000", "1740000099"}, {"1750000000", "1750000099"}, {"1761000000", "1761990000"},
    {"1762000000", "1762990000"}, {"1763000000", "1763990000"}, {"1911350000", "1911990000"},
    {"1913350000", "1913990000"}, {"1931350000", "1931990000"}, {"2114000000", "2114990000"},
    {"2123000000", "2123990000"}, {"2421000000", "2421990000"}, {"2422000000", "2422990000"},
    {"2423000000", "2423000099"}, {"2430000000", "2430000099"}, {"2440000000", "2440000099"},
    {"2450000000", "2450000099"}, {"2471000000", "2471000099"}, {"2472000000", "2472000099"},
    {"2473000000", "2473000099"}, {"7600050500", "7600980000"},
};

// Shown after every import that no error stopped, including one whose file had no revenue folder.
const QString TextoFinal = QStringLiteral(
    "Os dados da receita do VESKA foram importados com sucesso, verifique se os totais fecham "
    "com o seu Balanço.\r\n\r\nALERTA: Existem subcontas específicas da área da educação que são "
    "diferentes da saúde, mais precisamente nas Receitas Patrimoniais as subcontas "
    "4.13.25.01.02.00 e 4.13.25.01.05.00, nesses casos confira as informações com o seu "
    "balanço.");

// A missing child gives an empty text, since pugixml returns empty nodes instead of failing;
// surrounding spaces are dropped.
QString TextoElemento(pugi::xml_node pai, const char* nome) {
    return QString::fromUtf8(pai.child(nome).text().get()).trimmed();
}

// A text of the file that must be an integer (a conversion error otherwise).
int InteiroDoArquivo(pugi::xml_node pai, const char* nome) {
    return InteiroDeTexto(TextoElemento(pai, nome));
}

// False for a text that is not an integer, so an empty or missing element never matches, not even
// a zero code.
bool MesmoCodigo(const QString& texto, int codigo) {
    bool ok = false;
    const int lido = texto.toInt(&ok);
    return ok && lido == codigo;
}

// The first folder before the indirect administration (before the demonstrative without it)
// that holds revenue.
TPasta* PastaReceitaDireta(const TArvore& a) {
    // Without an indirect-administration node the search runs up to the demonstrative; positions
    // from `fim` on are never considered.
    const int fim = a.temNodoIndireta() ? a.posicaoIndireta() : a.posicaoDemonstrativo();
    for (int p = 0; p < fim; ++p) {
        TPasta* pasta = a.pasta(p);
        // Slots may be null. Only folders marked "R" qualify, and the first one found wins.
        if (pasta != nullptr && pasta->despesaReceita() == QLatin1String("R")) {
            return pasta;
        }
    }
    return nullptr;
}

void ConfereCompetencia(const Declaracao& d, pugi::xml_node configuracao) {
    // A PERIODO other than 1 or 2 leaves `aceito` true without reading ANO_BASE. Example: PERIODO
    // 2 with ANO_BASE equal to the declaration's year passes only when the period type is "A".
    // PERIODO 1 also needs the declaration's period to be 1 and the type "S".
    const int periodo = InteiroDoArquivo(configuracao, "PERIODO");
    bool aceito = true;
    if (periodo == 1) {
        aceito = InteiroDoArquivo(configuracao, "ANO_BASE") == d.ano() && d.periodo() == 1 &&
                 d.metadados().tipoPeriodo == QLatin1String("S");
    } else if (periodo == 2) {
        aceito = InteiroDoArquivo(configuracao, "ANO_BASE") == d.ano() &&
                 d.metadados().tipoPeriodo == QLatin1String("A");
    }
    if (!aceito) {
        throw ERecusaVeska(
            QStringLiteral("O dados não puderam ser importados porque o arquivo do VESKA não "
                           "corresponde ao mesmo ano e período do TAVRO."));
    }
}

void ConfereMunicipio(const Declaracao& d, pugi::xml_node gerais) {
    const DadosGerais& g = d.gerais();
    // Both the state code and the municipality code of the file must parse as integers equal to
    // the declaration's.
    if (!MesmoCodigo(TextoElemento(gerais, "CO_UF"), g.codigoUF) ||
        !MesmoCodigo(TextoElemento(gerais, "CO_MUNICIPIO"), g.codigoMunicipio)) {
        throw ERecusaVeska(QStringLiteral("O dados não puderam ser importados porque o arquivo "
                                          "selecionado não contém dados de %1-%2.")
                               .arg(g.nomeMunicipio, g.siglaUF));
    }
}

// The items of the source folder, added up per cell of `pasta`.
void LeItens(ReceitaVeska& r, pugi::xml_node origem, const QString& arquivo) {
    TPasta& pasta = *r.pasta;
    const TListaItem& itens = pasta.itens();
    const TListaColuna& colunas = pasta.colunas();
    QHash<qint64, int> posicao;  // (column, row) -> index in r.celulas
    for (pugi::xml_node item = origem.child("ITEM"); item; item = item.next_sibling("ITEM")) {
        const QString original = TextoElemento(item, "CO_ITEM_EXIBICAO");
        QString codigo = original;
        // ConverteContaVeska may rewrite `codigo`; `original` keeps the file's own code for the
        // messages.
        const ContaVeska resultado = ConverteContaVeska(codigo);
        if (resultado == ContaVeska::Ignorada) {
            continue;
        }
        // Rows are looked up with a leading '4' added to the code; a negative row means the
        // spreadsheet has no such account.
        const int linha = itens.localizaPorCodigo(QLatin1Char('4') + codigo);
        // A parent row holds the sum of its children, so no amount is ever placed on it.
        const bool pai = linha >= 0 && itens.temFilhos(linha);
        if (pai && resultado == ContaVeska::Mapeada) {
            // The table sends this account to a row whose amount is the sum of others: the
            // table and the chart disagree, which support must hear about (by the code the
            // table gave).
            r.contasComSubcontas << codigo;
        }
        for (pugi::xml_node col = item.child("COLUNA"); col; col = col.next_sibling("COLUNA")) {
            const QString bruto = TextoElemento(col, "NU_VALOR");
            const QString tipo = TextoElemento(col, "CO_TIPO");
            // An empty optional means the text is not a number, which aborts the whole read, not
            // just this item.
            const std::optional<ValorExterno> v = LeValorImportado(bruto);
            const QString lugar =
                QStringLiteral("conta %1, coluna de código %2").arg(original, tipo);
            if (!v) {
                throw EConversao(QStringLiteral("'%1' não é um valor numérico válido (%2 do "
                                                "arquivo \"%3\").")
                                     .arg(bruto, lugar, arquivo));
            }
            bool ok = false;
            // The type must parse as an integer and name an existing column; `ok` is tested below
            // together with `c`.
            const int c = colunas.localizaPorCodigo(tipo.toInt(&ok));
            QString motivo;
            // The reasons are tested in this order, so each value gets one reason: missing row,
            // parent row, unknown column, then inhibited cell.
            if (linha < 0) {
                motivo = QStringLiteral("a conta não existe na planilha \"%1\"").arg(pasta.nome());
            } else if (pai) {
                motivo =
                    QStringLiteral("a conta possui subcontas na planilha \"%1\"").arg(pasta.nome());
            } else if (!ok || c < 0) {
                motivo = QStringLiteral("a coluna não existe na planilha \"%1\"").arg(pasta.nome());
            } else if (pasta.celulaInibida(c + pasta.colunasFixas(), linha + 1)) {
                motivo = QStringLiteral("a célula não aceita valores");
            }
            if (!motivo.isEmpty()) {
                // A translated account on a parent row is reported by itself, once.
                if (TemQuantia(v->texto) && !(pai && resultado == ContaVeska::Mapeada)) {
                    r.ocorrencias.descartado(
                        lugar, QStringLiteral("valor \"%1\" descartado: %2").arg(bruto, motivo));
                }
                continue;
            }
            // Rounding is noted only for values that reach a cell.
            if (v->arredondado) {
                r.ocorrencias.arredondado(lugar, bruto, v->texto);
            }
            // Column in the high 32 bits, row in the low 32. Example: column 2, row 5 gives
            // 0x0000000200000005. Casting the row through quint32 keeps a negative's sign bits out
            // of the column half.
            const qint64 chave = (static_cast<qint64>(c) << 32) | static_cast<quint32>(linha);
            auto it = posicao.constFind(chave);
            if (it == posicao.constEnd()) {
                // The new cell's index is recorded so that later items landing on the same cell
                // add into it instead of making a second entry.
                posicao.insert(chave, static_cast<int>(r.celulas.size()));
                r.celulas.push_back({c, linha, SomaDecimal(v->texto, QString(), QString())});
            } else {
                QString& soma = r.celulas[static_cast<size_t>(*it)].texto;
                soma = SomaDecimal(soma, QString(), v->texto);
                // Each amount fits a cell, their sum may not: such a cell could be neither
                // typed nor read back from the saved declaration.
                if (!LeValorImportado(soma)) {
                    // Throwing here aborts the whole read before anything is applied, so the
                    // declaration keeps its values.
                    throw EConversao(
                        QStringLiteral("Os valores da conta %1, coluna de código %2, do arquivo "
                                       "\"%3\" somam %4: %5. Nada foi importado; corrija os "
                                       "valores no VESKA e salve o arquivo de novo.")
                            .arg(original, tipo, arquivo, soma, TextoValorGrandeDemais()));
                }
            }
        }
    }
}

}  // namespace

ContaVeska ConverteContaVeska(QString& codigo) {
    // Each pair is tested for equality, then for the prefix, before the next pair is seen, so an
    // exact code is mapped rather than skipped. Example: a first code "1230000000" would give the
    // prefix "123"; "1230000000" itself maps, while "1234560000" is Ignorada.
    for (const ParContas& par : TabelaContas) {
        const QString de = QString::fromLatin1(par.de);
        if (codigo == de) {
            codigo = QString::fromLatin1(par.para);
            return ContaVeska::Mapeada;
        }
        qsizetype fim = de.size();
        while (fim > 0 && de.at(fim - 1) == QLatin1Char('0')) {
            --fim;
        }
        if (codigo.startsWith(QStringView(de).left(fim))) {
            return ContaVeska::Ignorada;
        }
    }
    return ContaVeska::Inalterada;
}

QString MensagemArquivoVeska(const Declaracao& d) {
    const Metadados& md = d.metadados();
    // Both placeholders get the same period text. The file name shown is "M", the municipality
    // code, then ".ops".
    const QString p = TextoPeriodo(md.ano, md.descricaoPeriodo, md.ultimoPeriodoAno);
    return QStringLiteral(
               "Para realizar esta operação é necessário o arquivo de dados do VESKA Municipal %1 "
               "de seu município. Caso você ainda não tenha este arquivo você deve encontrá-lo no "
               "diretório em que o VESKA Municipal %2 está instalado e seu nome deve ser \"%3\".")
        .arg(p, p, QStringLiteral("M%1.ops").arg(d.gerais().codigoMunicipio));
}

ReceitaVeska LeReceitaVeska(Declaracao& d, const QByteArray& conteudo, const QString& origem) {
    const QByteArray utf8 = ConverteXmlParaUtf8(conteudo).bytes;
    pugi::xml_document doc;
    const pugi::xml_parse_result lido =
        doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()));
    const pugi::xml_node raiz = doc.document_element();
    const pugi::xml_node configuracao = raiz.child("Configuracao");
    const pugi::xml_node gerais = raiz.child("DadosGerais");
    // A parse failure and a missing Configuracao or DadosGerais element give the same
    // not-a-data-file error.
    if (!lido || !configuracao || !gerais) {
        throw Excecao(QStringLiteral("O arquivo \"%1\" não é um arquivo de dados do VESKA "
                                     "Municipal.")
                          .arg(origem));
    }
    // Both checks run before any folder is read, so a refused file never loads the target
    // spreadsheet.
    ConfereCompetencia(d, configuracao);
    ConfereMunicipio(d, gerais);

    ReceitaVeska r;
    pugi::xml_node fonte;
    // Only element children count. The first one with GRUPO 0 and CO_PASTA 3 is the source; later
    // matches are ignored.
    for (pugi::xml_node p = raiz.child("ListaPastas").first_child(); p; p = p.next_sibling()) {
        if (p.type() == pugi::node_element && TextoElemento(p, "GRUPO") == QLatin1String("0") &&
            TextoElemento(p, "CO_PASTA") == QLatin1String("3")) {
            fonte = p;
            break;
        }
    }
    // Without a source folder the result has no pasta, and AplicaReceitaVeska does nothing with
    // it.
    r.temOrigem = static_cast<bool>(fonte);
    if (!r.temOrigem) {
        return r;
    }
    r.pasta = PastaReceitaDireta(d.arvore());
    if (r.pasta == nullptr) {
        return r;
    }
    // Loading gives LeItens the items, columns and inhibited cells to check against. Values are
    // replaced only later, by AplicaReceitaVeska.
    if (!r.pasta->carregada()) {
        r.pasta->carrega();
    }
    LeItens(r, fonte, origem);
    return r;
}

void AplicaReceitaVeska(Declaracao& d, const ReceitaVeska& r) {
    if (r.pasta == nullptr || !r.temOrigem) {
        return;
    }
    // The clearing, the new values and the recalculation are grouped under this one named change.
    AlteracaoEmLote passo(d, QStringLiteral("importação da receita do VESKA"));
    TPasta& p = *r.pasta;
    if (!p.carregada()) {
        p.carrega();
    }
    // Clearing first leaves the cells the file does not fill empty instead of keeping their old
    // values; the accumulators are recalculated only after all leaves are set.
    p.limpaValores();
    p.defineFolhasEmLote(r.celulas);
    p.recalculaAcumuladores();
    d.marcaAlteracao();
}

bool ImportaReceitaVeska(Declaracao& d) {
    InteracaoUsuario& ui = Interacao();
    ui.informacao(MensagemArquivoVeska(d));
    const QString caminho =
        ui.escolheArquivoAbrir(QStringLiteral("Importar dados de receita do VESKA"), QString(),
                               QStringLiteral("Arquivos do TAVRO (*.ops)"));
    if (caminho.isEmpty()) {
        return false;
    }
    ReceitaVeska receita;
    try {
        // ERecusaVeska derives from Excecao, so it must be caught first. A refusal is logged and
        // shown as information; any other failure is shown as an error.
        receita = LeReceitaVeska(d, LeArquivoEntrada(caminho), caminho);
    } catch (const ERecusaVeska& e) {
        GravaLog(e.mensagem());
        ui.informacao(e.mensagem());
        return false;
    } catch (const Excecao& e) {
        ui.erro(e.mensagem());
        return false;
    }
    // A file with a source folder but no target spreadsheet ends here with no message.
    if (receita.temOrigem && receita.pasta == nullptr) {
        return false;  // no revenue spreadsheet to fill
    }
    // Each account with sub-rows gets its own logged error, yet the import goes on with the
    // remaining cells.
    for (const QString& conta : receita.contasComSubcontas) {
        const QString texto =
            QStringLiteral(
                "A conta %1 possui subcontas e não pode ser importada. Favor entrar "
                "em contato com o suporte e informar essa mensagem.")
                .arg(conta);
        GravaLog(texto);
        ui.erro(texto);
    }
    AplicaReceitaVeska(d, receita);
    AvisaOcorrencias(receita.ocorrencias, caminho);
    ui.aviso(TextoFinal);
    // False when the file had no source folder: the closing warning was still shown, but nothing
    // changed.
    return receita.temOrigem;
}

}  // namespace tavro
