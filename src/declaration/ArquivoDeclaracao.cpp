/*
 * Turns a declaration into its XML file. Escritor walks the general data and the folder tree,
 * which is stored flat with a level for each node, and describes each element in document order to
 * a GravadorXml. DocumentoDeclaracao points that writer at an in-memory buffer. GravaDeclaracao
 * points it at a QSaveFile, after refusing to replace another municipality's file. Cell values go
 * out in the file convention, and purely numeric texts take an ASCII shortcut.
 */
#include "declaration/ArquivoDeclaracao.h"

#include "base/Arquivos.h"
#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "base/Plataforma.h"
#include "declaration/EscritaXml.h"
#include "declaration/GravadorXml.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavro {

namespace {

// <Valor> with the cell's text in the file convention, as TextoParaArquivo gives it; an amount
// (nearly every cell) is written without an intermediate text.
void EscreveValor(ElementoXml pai, const TPasta& p, int c, int r) {
    GradeTexto::Buffer buffer;
    // v may refer to buffer's storage, so buffer has to stay alive for as long as v is read.
    const QStringView v = p.celulaVista(c, r, buffer);
    // The Valor element is created before the empty check, so an empty cell still gets an empty
    // Valor.
    const ElementoXml e = pai.filho("Valor");
    if (v.isEmpty()) {
        return;
    }
    char ascii[sizeof buffer.c];
    // The shortcut is only tried for texts that fit in a local array the size of buffer.c; longer
    // texts go straight to TextoParaArquivo.
    if (v.size() <= static_cast<qsizetype>(sizeof ascii)) {
        const ConvencoesLocais& conv = Convencoes();
        qsizetype i = 0;
        for (; i < v.size(); ++i) {
            const QChar ch = v[i];
            // The decimal test comes first. With a locale whose decimal is "." and thousands ",",
            // the text 1,234.5 becomes 1.234,5.
            const char16_t u = ch == conv.separadorDecimal  ? u','
                               : ch == conv.separadorMilhar ? u'.'
                                                            : ch.unicode();
            // Any other character, such as a letter, a space or an exponent sign, ends the
            // shortcut, and the whole text is converted below.
            if (!((u >= u'0' && u <= u'9') || u == u'-' || u == u',' || u == u'.')) {
                break;
            }
            ascii[i] = static_cast<char>(u);
        }
        // i reaches the size only when every character passed the test, so ascii holds the
        // complete converted text.
        if (i == v.size()) {
            e.textoAscii(ascii, i);
            return;
        }
    }
    e.texto(TextoParaArquivo(v.toString()));
}

// Flags in the file are the letters S and N.
const char* SN(bool v) {
    return v ? "S" : "N";
}

// Money is formatted as a local number first and then turned into the file convention.
QString Dinheiro(double v) {
    return TextoParaArquivo(FormataValor(v));
}

// ---------------------------------------------------------------------------------------------
// Writing

class Escritor {
public:
    // Only references are kept, so the declaration must outlive the Escritor; the callers use it
    // as a temporary within one statement.
    explicit Escritor(const Declaracao& d) : d_(d), arvore_(d.arvore()) {}

    // Describes the whole document to `gravador`, in document order.
    void escreve(GravadorXml& gravador) {
        const ElementoXml raiz = gravador.raiz("Tavro");
        escreveConfiguracao(raiz.filho("Configuracao"));
        // An empty tree still yields Dados_Gerais after Configuracao; otherwise node 0 and
        // everything under it are written.
        if (arvore_.quantidade() > 0) {
            escreveNodo(0, raiz);
        } else {
            escreveDadosGerais(raiz);
        }
    }

private:
    void escreveConfiguracao(ElementoXml c) {
        const DadosGerais& g = d_.gerais();
        Texto(c, "Cod_Muni", QString::number(g.codigoMunicipio));
        Texto(c, "Nom_Muni", g.nomeMunicipio);
        Texto(c, "Sig_UF", g.siglaUF);
        Texto(c, "Utiliza_Indireta", QLatin1String(SN(g.usaIndireta)));
        Texto(c, "Balanco_Consolidado", QLatin1String(SN(g.balancoConsolidado)));
        // "/" whatever the locale: the file must be the same bytes everywhere.
        Texto(c, "Data", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        Texto(c, "Num_Ano", QString::number(d_.ano()));
        Texto(c, "Num_Peri", QString::number(d_.periodo()));
        Texto(c, "VersaoTavro", VersaoPrograma(false));
        // VersaoSistema describes the running system, whose fields fill the SistemaOperacional
        // block.
        const VersaoSistema v;
        const ElementoXml so = c.filho("SistemaOperacional");
        Texto(so, "WinVersion", DescricaoSistemaOperacional(v));
        Texto(so, "Win32Platform", QString::number(static_cast<int>(v.plataforma)));
        Texto(so, "Win32MajorVersion", QString::number(v.maior));
        Texto(so, "Win32MinorVersion", QString::number(v.menor));
        Texto(so, "Win32CSDVersion", v.servicePack);
        // Email_Recibo is always written as an empty element.
        Texto(so, "Email_Recibo", QString());
    }

    static void EscreveResponsavel(ElementoXml r, const Responsavel& p) {
        Texto(r, "Nome", p.nome);
        Texto(r, "CPF", p.cpf);
        Texto(r, "CNPJ", p.cnpj);
        Texto(r, "Telefone", p.telefone);
        Texto(r, "Email", p.email);
    }

    ElementoXml escreveDadosGerais(ElementoXml pai) {
        const DadosGerais& g = d_.gerais();
        ElementoXml e = pai.filho("Dados_Gerais");
        Texto(e, "UF", QString::number(g.codigoUF));
        Texto(e, "Municipio", QString::number(g.codigoMunicipio));
        ElementoXml td = e.filho("Totais_Despesa");
        Texto(td, "Dotacao_Atualizada", Dinheiro(g.despesa.dotacaoAtualizada));
        Texto(td, "Despesa_Empenhada", Dinheiro(g.despesa.despesaEmpenhada));
        Texto(td, "Despesa_Liquidada", Dinheiro(g.despesa.despesaLiquidada));
        Texto(td, "Despesa_Paga", Dinheiro(g.despesa.despesaPaga));
        Texto(td, "Despesa_Orcada", Dinheiro(g.despesa.despesaOrcada));
        ElementoXml tr = e.filho("Totais_Receita");
        Texto(tr, "Previsao_Atualizada", Dinheiro(g.receita.previsaoAtualizada));
        Texto(tr, "Receita_Realizada", Dinheiro(g.receita.receitaRealizada));
        Texto(tr, "Receita_Orcada", Dinheiro(g.receita.receitaOrcada));
        EscreveResponsavel(e.filho("Responsavel_Despesa"), g.responsavelDespesa);
        EscreveResponsavel(e.filho("Responsavel_Receita"), g.responsavelReceita);
        // A zero receipt number is written as an empty element, and any other as plain digits
        // (12345 gives 12345).
        Texto(e, "Numero_Recibo_Ano_Anterior",
              g.numeroReciboAnoAnterior == 0
                  ? QString()
                  : FormataNumero(g.numeroReciboAnoAnterior, QStringLiteral("0")));
        return e;
    }

    // Writes node `pos` into `pai` and its descendants into the element it chooses.
    void escreveNodo(int pos, ElementoXml pai) {
        const TNodo* n = arvore_.nodo(pos);
        // Children go inside whatever element this returns. Nodes that return pai (the
        // demonstrative, the limits, unrecognised nodes) make their children siblings of their own
        // elements.
        const ElementoXml filhos = escreveElemento(*n, pos, pai);
        const int nivel = n->nivel();
        // Children are the following nodes one level deeper, up to the first node at this level or
        // above. With levels 0,1,2,1,0, node 0 writes positions 1 and 3, position 2 is written by
        // the call for 1, and the loop stops at 4.
        for (int p = pos + 1; p < arvore_.quantidade(); ++p) {
            const int np = arvore_.nodo(p)->nivel();
            if (np <= nivel) {
                break;
            }
            if (np == nivel + 1) {
                escreveNodo(p, filhos);
            }
        }
    }

    ElementoXml escreveElemento(const TNodo& n, int pos, ElementoXml pai) {
        switch (n.tipo()) {
            case NodoDadosGerais:
                return escreveDadosGerais(pai);
            case NodoAdministracaoDireta: {
                const AdministracaoDireta& a = d_.gerais().administracaoDireta;
                ElementoXml e = pai.filho("Administracao_Direta");
                // Administracao_Direta always carries the code 1.
                Texto(e, "Codigo", QStringLiteral("1"));
                Texto(e, "Nome", a.nome);
                Texto(e, "CNPJ", a.cnpj);
                Texto(e, "Responsavel", a.responsavel);
                Texto(e, "Telefone", a.telefone);
                Texto(e, "Email", a.email);
                return e;
            }
            case NodoAdministracaoIndireta:
                return pai.filho("Administracao_Indireta");
            case NodoInstituicao:
                return EscreveInstituicao(n, pai);
            case NodoDemonstrativo:
                EscreveDemonstrativo(d_, pai);
                return pai;
            case NodoJustificativaLimites:
                escreveLimites(pai);
                return pai;
            default:
                break;
        }
        if (const TPasta* p = n.comoPasta()) {
            if (TipoDigitado(p->tipoPasta())) {
                ElementoXml e = escreveCabecalhoPasta(*p, pos, pai);
                escreveValores(*p, e.filho("Valores_Planilha"));
                return e;
            }
            if (p->tipoPasta() == QLatin1String("I")) {
                ElementoXml e = escreveCabecalhoPasta(*p, pos, pai);
                EscreveInformacoesComplementares(*p, e);
                return e;
            }
        }
        return pai;
    }

    ElementoXml escreveCabecalhoPasta(const TPasta& p, int pos, ElementoXml pai) {
        ElementoXml e = pai.filho("Pasta");
        Texto(e, "Cod_Past", QString::number(p.codigo()));
        Texto(e, "Cod_Exib", p.codigoExibicao());
        Texto(e, "Idn_Dire_Indi", p.diretaIndireta());
        // Cod_Inst and Nom_Inst appear only for indirect folders. They are taken from the nearest
        // institution above the folder, or are 0 and empty when there is none.
        if (p.diretaIndireta() == QLatin1String("I")) {
            const TNodo* inst = InstituicaoAcima(arvore_, pos);
            Texto(e, "Cod_Inst", QString::number(inst ? CodigoInstituicao(*inst) : 0));
            Texto(e, "Nom_Inst", inst ? inst->rotulo() : QString());
        }
        Texto(e, "Idn_Desp_Rece", p.despesaReceita());
        Texto(e, "Idn_Clas", p.classe());
        Texto(e, "Idn_Tipo_Past", p.tipoPasta());
        return e;
    }

    static void escreveValores(const TPasta& p, ElementoXml valores) {
        // The caller has already created Valores_Planilha, so a folder without values still leaves
        // that empty element.
        if (!p.temValores()) {
            return;
        }
        const TListaItem& itens = p.itens();
        const TListaColuna& colunas = p.colunas();
        // Each row gets an Item element with its code, even when no column is written for it.
        // Columns whose celula(c, r) is 0 are left out.
        for (int r = 0; r < itens.quantidade(); ++r) {
            ElementoXml item = valores.filho("Item");
            Texto(item, "Cod_Item", QString::number(itens.item(r)->codigo()));
            for (int c = 0; c < colunas.quantidade(); ++c) {
                if (p.celula(c, r) == 0) {
                    continue;
                }
                ElementoXml col = item.filho("Coluna");
                Texto(col, "Cod_Colu", QString::number(colunas.coluna(c)->codigo()));
                EscreveValor(col, p, c, r);
            }
        }
    }

    void escreveLimites(ElementoXml pai) {
        const JustificativaLimites& j = d_.gerais().limites;
        ElementoXml e = pai.filho("Limites_Constitucionais");
        Texto(e, "Assume_Responsabilidade_Informacoes", QString::number(j.opcao));
        Texto(e, "Nome_Responsavel_Justificativa", j.nome);
        Texto(e, "CPF_Responsavel_Justificativa", j.cpf);
        Texto(e, "Telefone_Responsavel_Justificativa", j.telefone);
        Texto(e, "Cargo_Responsavel_Justificativa", j.cargo);
        Texto(e, "Justificativa_Metodologia_Diferente", j.texto);
    }

    const Declaracao& d_;
    const TArvore& arvore_;
};

}  // namespace

QByteArray DocumentoDeclaracao(const Declaracao& declaracao) {
    QByteArray bytes;
    QBuffer saida(&bytes);
    // The whole document is held in bytes, with the buffer open only for writing.
    saida.open(QIODevice::WriteOnly);
    GravadorXml gravador(saida);
    Escritor(declaracao).escreve(gravador);
    gravador.termina();
    return bytes;
}

void GravaDeclaracao(const Declaracao& declaracao, const QString& arquivo) {
    const int codigo = declaracao.gerais().codigoMunicipio;
    if (QFileInfo::exists(arquivo)) {
        // A declaration of another municipality is never replaced. A file that cannot be read
        // as a declaration tells nothing about its municipality and is replaced as before.
        int outro = codigo;
        // outro starts equal to codigo, so a failed read leaves the two equal and the check below
        // passes.
        try {
            outro = LeConfiguracaoArquivo(arquivo).codigoMunicipio;
        } catch (const Excecao&) {
        }
        if (outro != codigo) {
            throw Excecao(
                QStringLiteral("O arquivo \"%1\" contém a declaração de outro município (código "
                               "%2) e não foi substituído pela declaração do município %3. Mova "
                               "ou renomeie esse arquivo e salve novamente.")
                    .arg(arquivo)
                    .arg(outro)
                    .arg(codigo));
        }
    }
    // Straight into the file as it is described: no copy of the document is ever held whole.
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and only commit replaces arquivo, so the previous file
    // stays as it was until then.
    bool gravado = f.open(QIODevice::WriteOnly);
    if (gravado) {
        GravadorXml gravador(f);
        Escritor(declaracao).escreve(gravador);
        // termina's result counts too, so a write error while the document is streamed also fails
        // the save.
        gravado = gravador.termina();
    }
    // When the write failed, commit is never called, and the temporary file is discarded with f.
    if (!gravado || !f.commit()) {
        // What reached the disk tells a full disk apart from other failures.
        throw Excecao(MensagemFalhaGravacao(arquivo, f.size(), f.errorString()));
    }
}

int DeslocamentoCodigoItem(int anoPrograma, const QString& versaoArquivo) {
    // Only the year 2006 together with exactly "1.0.0" gives 688; any other pair, such as 2006
    // with "1.0.1", gives 0.
    return anoPrograma == 2006 && versaoArquivo == QLatin1String("1.0.0") ? 688 : 0;
}

}  // namespace tavro
