#include "base/Excecao.h"
#include "base/Numeros.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/EscritaXml.h"
#include "declaration/Municipios.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"

#include <QFile>

#include <cstring>

namespace tavro {

namespace {

QString TextoComQuebrasCRLF(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void Analisa(pugi::xml_document& doc, const QByteArray& conteudo, const QString& origem) {
    const pugi::xml_parse_result r =
        doc.load_buffer(conteudo.constData(), static_cast<size_t>(conteudo.size()));
    if (!r) {
        throw Excecao(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2.")
                          .arg(origem, QString::fromUtf8(r.description())));
    }
}

pugi::xml_node FilhoElemento(pugi::xml_node pai, int indice) {
    int i = 0;
    for (pugi::xml_node n = pai.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && i++ == indice) {
            return n;
        }
    }
    return {};
}

[[noreturn]] void NaoEDeclaracao(const QString& origem) {
    throw Excecao(
        QStringLiteral("O arquivo \"%1\" não é um arquivo de declaração do TAVRO.").arg(origem));
}

ConfiguracaoArquivo LeConfiguracaoNo(pugi::xml_node c) {
    ConfiguracaoArquivo cfg;
    cfg.codigoMunicipio = InteiroFilho(c, "Cod_Muni");
    cfg.nomeMunicipio = TextoFilho(c, "Nom_Muni");
    cfg.siglaUF = TextoFilho(c, "Sig_UF");
    cfg.usaIndireta = TextoFilho(c, "Utiliza_Indireta") == QLatin1String("S");
    cfg.balancoConsolidado = TextoFilho(c, "Balanco_Consolidado") == QLatin1String("S");
    cfg.ano = TextoFilho(c, "Num_Ano");
    cfg.periodo = TextoFilho(c, "Num_Peri");
    cfg.versao = TextoFilho(c, "VersaoTavro");
    return cfg;
}

class Leitor {
public:
    Leitor(Declaracao& d, const SelecaoLeitura& s, int deslocamento)
        : d_(d), s_(s), deslocamento_(deslocamento) {}

    void dadosGerais(pugi::xml_node e) {
        if (s_.dadosGerais) {
            DadosGerais& g = d_.gerais();
            if (!CarregaMunicipios(d_, InteiroFilho(e, "UF"))) {
                return;  // without the state's municipalities the whole element is abandoned
            }
            DefineMunicipio(d_, InteiroFilho(e, "Municipio"));
            CarregaDadosMunicipio(d_);
            pugi::xml_node td = e.child("Totais_Despesa");
            g.despesa.dotacaoAtualizada = DinheiroFilho(td, "Dotacao_Atualizada");
            g.despesa.despesaEmpenhada = DinheiroFilho(td, "Despesa_Empenhada");
            g.despesa.despesaLiquidada = DinheiroFilho(td, "Despesa_Liquidada");
            g.despesa.despesaPaga = DinheiroFilho(td, "Despesa_Paga");
            g.despesa.despesaOrcada = DinheiroFilho(td, "Despesa_Orcada");
            pugi::xml_node tr = e.child("Totais_Receita");
            g.receita.previsaoAtualizada = DinheiroFilho(tr, "Previsao_Atualizada");
            g.receita.receitaRealizada = DinheiroFilho(tr, "Receita_Realizada");
            g.receita.receitaOrcada = DinheiroFilho(tr, "Receita_Orcada");
            LeResponsavel(e.child("Responsavel_Despesa"), g.responsavelDespesa);
            LeResponsavel(e.child("Responsavel_Receita"), g.responsavelReceita);
            g.numeroReciboAnoAnterior = ValorDeTexto(TextoFilho(e, "Numero_Recibo_Ano_Anterior"));
        }
        despachaDesde(e, "Administracao_Direta");
    }

private:
    static void LeResponsavel(pugi::xml_node e, Responsavel& r) {
        r.nome = TextoFilho(e, "Nome");
        r.cpf = TextoFilho(e, "CPF");
        r.cnpj = TextoFilho(e, "CNPJ");
        r.telefone = TextoFilho(e, "Telefone");
        r.email = TextoFilho(e, "Email");
    }

    // Dispatches every child from the first one named `primeiro` to the last.
    void despachaDesde(pugi::xml_node e, const char* primeiro) {
        for (pugi::xml_node n = e.child(primeiro); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_element) {
                despacha(n);
            }
        }
    }

    void despacha(pugi::xml_node n) {
        const char* nome = n.name();
        if (std::strcmp(nome, "Administracao_Direta") == 0) {
            if (s_.administracaoDireta) {
                AdministracaoDireta& a = d_.gerais().administracaoDireta;
                a.nome = TextoFilho(n, "Nome");
                a.cnpj = TextoFilho(n, "CNPJ");
                a.responsavel = TextoFilho(n, "Responsavel");
                a.telefone = TextoFilho(n, "Telefone");
                a.email = TextoFilho(n, "Email");
            }
            despachaDesde(n, "Pasta");
        } else if (std::strcmp(nome, "Administracao_Indireta") == 0) {
            for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
                if (f.type() == pugi::node_element) {
                    despacha(f);
                }
            }
        } else if (std::strcmp(nome, "Instituicao") == 0) {
            if (LeInstituicao(d_, n, s_)) {
                despachaDesde(n, "Pasta");
            }
        } else if (std::strcmp(nome, "Pasta") == 0) {
            pasta(n);
        } else if (std::strcmp(nome, "Despesas_Consolidadas_por_Subfuncao") == 0) {
            if (s_.demonstrativo) {
                LeDemonstrativo(d_, n);
            }
        } else if (std::strcmp(nome, "Limites_Constitucionais") == 0) {
            if (s_.limites) {
                JustificativaLimites& j = d_.gerais().limites;
                j.opcao = InteiroFilho(n, "Assume_Responsabilidade_Informacoes");
                j.nome = TextoFilho(n, "Nome_Responsavel_Justificativa");
                j.cpf = TextoFilho(n, "CPF_Responsavel_Justificativa");
                j.telefone = TextoFilho(n, "Telefone_Responsavel_Justificativa");
                j.cargo = TextoFilho(n, "Cargo_Responsavel_Justificativa");
                j.texto = TextoComQuebrasCRLF(TextoFilho(n, "Justificativa_Metodologia_Diferente"));
            }
        }
    }

    bool selecionada(const QString& marca, const QString& despRece, const QString& tipo) const {
        if (tipo == QLatin1String("I")) {
            return s_.informacoesComplementares;
        }
        if (tipo != QLatin1String("E")) {
            return false;
        }
        const bool receita = despRece == QLatin1String("R");
        if (marca == QLatin1String("D")) {
            return receita ? s_.receitaDireta : s_.despesaDireta;
        }
        return receita ? s_.receitaInstituicoes : s_.despesaInstituicoes;
    }

    TPasta* alvo(int codigo, const QString& marca, const QString& nomeInstituicao) const {
        const TArvore& a = d_.arvore();
        if (marca == QLatin1String("D")) {
            const int fim = a.temNodoIndireta() ? a.posicaoIndireta() : a.posicaoDemonstrativo();
            for (int p = 2; p < fim; ++p) {
                TPasta* pasta = a.pasta(p);
                if (pasta != nullptr && pasta->codigo() == codigo) {
                    return pasta;
                }
            }
            return nullptr;
        }
        bool dentro = marca != QLatin1String("I");  // "A": any folder after the indirect node
        for (int p = a.posicaoIndireta(); p < a.quantidade(); ++p) {
            const TNodo* n = a.nodo(p);
            if (n->tipo() == NodoInstituicao && marca == QLatin1String("I")) {
                if (dentro) {
                    break;  // the next institution: the named one has no such folder
                }
                dentro = n->rotulo().compare(nomeInstituicao, Qt::CaseInsensitive) == 0;
                continue;
            }
            TPasta* pasta = a.pasta(p);
            if (dentro && pasta != nullptr && pasta->codigo() == codigo) {
                return pasta;
            }
        }
        return nullptr;
    }

    void pasta(pugi::xml_node e) {
        const int codigo = InteiroFilho(e, "Cod_Past");
        const QString marca = TextoFilho(e, "Idn_Dire_Indi");
        const QString nomeInst =
            marca == QLatin1String("I") ? TextoFilho(e, "Nom_Inst") : QString();
        const QString despRece = TextoFilho(e, "Idn_Desp_Rece");
        const QString tipo = TextoFilho(e, "Idn_Tipo_Past");
        const QString exibicao = TextoFilho(e, "Cod_Exib");
        if (exibicao != QLatin1String("96") && selecionada(marca, despRece, tipo)) {
            if (TPasta* p = alvo(codigo, marca, nomeInst)) {
                if (tipo == QLatin1String("E")) {
                    valores(*p, e.child("Valores_Planilha"));
                } else if (tipo == QLatin1String("I")) {
                    LeInformacoesComplementares(*p, e);
                }
            }
        }
        despachaDesde(e, "Pasta");
    }

    void valores(TPasta& p, pugi::xml_node valores) {
        if (!valores.first_child()) {
            return;
        }
        if (!p.carregada()) {
            p.carrega();
        }
        const TListaItem& itens = p.itens();
        const TListaColuna& colunas = p.colunas();
        // Every cell is written as an edit; the folder sums its parents once for all of them.
        std::vector<TPasta::CelulaLida> celulas;
        for (pugi::xml_node item = valores.child("Item"); item; item = item.next_sibling("Item")) {
            const int codigoItem = InteiroFilho(item, "Cod_Item") + deslocamento_;
            const int r = itens.localizaPorCodigoItem(codigoItem);
            const bool folha = r >= 0 && !itens.temFilhos(r);
            // The columns are the run of consecutive "Coluna" children from the first one.
            for (pugi::xml_node col = item.child("Coluna");
                 col && std::strcmp(col.name(), "Coluna") == 0; col = col.next_sibling()) {
                const int c = colunas.localizaPorCodigo(InteiroFilho(col, "Cod_Colu"));
                if (folha && c >= 0) {
                    celulas.push_back({c, r, TextoDoArquivo(TextoFilho(col, "Valor"))});
                }
            }
        }
        p.defineFolhasEmLote(celulas);
    }

    Declaracao& d_;
    SelecaoLeitura s_;
    int deslocamento_;
};

}  // namespace

ConfiguracaoArquivo LeConfiguracao(const QByteArray& conteudo, const QString& origem) {
    // "Configuracao" opens the file: parsing up to its end is enough, which keeps the file list
    // and the checks before an open fast on large declarations. Anything unusual falls back to
    // parsing the whole file, whose errors then speak for it.
    pugi::xml_document doc;
    static const QByteArray fim = QByteArrayLiteral("</Configuracao>");
    const qsizetype corte = conteudo.indexOf(fim);
    bool lido = false;
    if (corte > 0) {
        const QByteArray inicio = conteudo.left(corte + fim.size()) + QByteArrayLiteral("</Tavro>");
        lido = static_cast<bool>(
            doc.load_buffer(inicio.constData(), static_cast<size_t>(inicio.size())));
    }
    if (!lido) {
        Analisa(doc, conteudo, origem);
    }
    pugi::xml_node c = FilhoElemento(doc.document_element(), 0);
    if (std::strcmp(doc.document_element().name(), "Tavro") != 0 ||
        std::strcmp(c.name(), "Configuracao") != 0) {
        NaoEDeclaracao(origem);
    }
    return LeConfiguracaoNo(c);
}

ConfiguracaoArquivo LeConfiguracaoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
    }
    return LeConfiguracao(f.readAll(), caminho);
}

void LeDeclaracao(Declaracao& declaracao, const QByteArray& conteudo, const QString& origem,
                  const SelecaoLeitura& selecao) {
    pugi::xml_document doc;
    Analisa(doc, conteudo, origem);
    const pugi::xml_node raiz = doc.document_element();
    const pugi::xml_node configuracao = FilhoElemento(raiz, 0);
    const pugi::xml_node gerais = FilhoElemento(raiz, 1);
    if (std::strcmp(configuracao.name(), "Configuracao") != 0 ||
        std::strcmp(gerais.name(), "Dados_Gerais") != 0) {
        NaoEDeclaracao(origem);
    }
    const QString versao = TextoFilho(configuracao, "VersaoTavro");
    Leitor leitor(declaracao, selecao, DeslocamentoCodigoItem(declaracao.ano(), versao));
    leitor.dadosGerais(gerais);
}

}  // namespace tavro
