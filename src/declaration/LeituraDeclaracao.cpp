#include "base/Arquivos.h"
#include "base/CodificacaoXml.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/EscritaXml.h"
#include "declaration/Municipios.h"
#include "model/Centavos.h"
#include "model/ColunasPasta.h"
#include "model/ErroXml.h"
#include "model/ItensPasta.h"
#include "model/Nodo.h"
#include "model/OcorrenciasLeitura.h"
#include "model/Pasta.h"
#include "model/ValorExterno.h"

#include <QFile>

#include <cstdint>
#include <cstring>
#include <limits>

namespace tavro {

namespace {

QString TextoComQuebrasCRLF(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// Without `origem` the message leaves the file to the caller's, which already names it.
void ConfereAnalise(const pugi::xml_parse_result& r, const QByteArray& conteudo,
                    const QString& origem) {
    if (!r) {
        const QString erro = DescricaoErroXml(r, conteudo);
        throw Excecao(origem.isEmpty()
                          ? QStringLiteral("O conteúdo não é um XML válido: %1. O arquivo está "
                                           "danificado; use uma cópia de segurança dele.")
                                .arg(erro)
                          : QStringLiteral("O arquivo \"%1\" não é um XML válido: %2. O arquivo "
                                           "está danificado; use uma cópia de segurança dele.")
                                .arg(origem, erro));
    }
}

// Parses a document already in UTF-8 (ConverteXmlParaUtf8), or one the parser decodes itself.
void Analisa(pugi::xml_document& doc, const QByteArray& conteudo, const QString& origem) {
    ConfereAnalise(doc.load_buffer(conteudo.constData(), static_cast<size_t>(conteudo.size())),
                   conteudo, origem);
}

// The same, parsing inside `conteudo` (the document's texts stay in it: it must outlive `doc`).
// The declaration file is the largest thing read: this spares a copy of it.
void AnalisaNoLugar(pugi::xml_document& doc, QByteArray& conteudo, const QString& origem) {
    ConfereAnalise(doc.load_buffer_inplace(conteudo.data(), static_cast<size_t>(conteudo.size())),
                   conteudo, origem);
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
    Leitor(Declaracao& d, const SelecaoLeitura& s, int deslocamento,
           OcorrenciasLeitura& ocorrencias)
        : d_(d), s_(s), deslocamento_(deslocamento), ocorrencias_(ocorrencias) {}

    void dadosGerais(pugi::xml_node e) {
        if (s_.dadosGerais) {
            DadosGerais& g = d_.gerais();
            // Without the state's municipalities nothing of the file could be kept, and a save
            // would write an empty declaration over it: the file is refused instead.
            const int uf = InteiroFilho(e, "UF");
            if (!UFConhecida(d_, uf)) {
                throw Excecao(QStringLiteral("Os dados gerais indicam a UF de código %1, que não "
                                             "existe nas tabelas desta versão. Corrija o elemento "
                                             "UF do arquivo e abra-o novamente.")
                                  .arg(uf));
            }
            if (!CarregaMunicipios(d_, uf)) {
                throw Excecao(QStringLiteral("Sem a tabela de municípios da UF de código %1 o "
                                             "arquivo não pode ser aberto sem perder dados.")
                                  .arg(uf));
            }
            DefineMunicipio(d_, InteiroFilho(e, "Municipio"));
            CarregaDadosMunicipio(d_);
            pugi::xml_node td = e.child("Totais_Despesa");
            g.despesa.dotacaoAtualizada = total(td, "Dotacao_Atualizada", "Dotação Atualizada");
            g.despesa.despesaEmpenhada = total(td, "Despesa_Empenhada", "Despesa Empenhada");
            g.despesa.despesaLiquidada = total(td, "Despesa_Liquidada", "Despesa Liquidada");
            g.despesa.despesaPaga = total(td, "Despesa_Paga", "Despesa Paga");
            g.despesa.despesaOrcada = total(td, "Despesa_Orcada", "Despesa Orçada");
            pugi::xml_node tr = e.child("Totais_Receita");
            g.receita.previsaoAtualizada = total(tr, "Previsao_Atualizada", "Previsão Atualizada");
            g.receita.receitaRealizada = total(tr, "Receita_Realizada", "Receita Realizada");
            g.receita.receitaOrcada = total(tr, "Receita_Orcada", "Receita Orçada");
            LeResponsavel(e.child("Responsavel_Despesa"), g.responsavelDespesa);
            LeResponsavel(e.child("Responsavel_Receita"), g.responsavelReceita);
            g.numeroReciboAnoAnterior = NumeroRecibo(TextoFilho(e, "Numero_Recibo_Ano_Anterior"));
        }
        despachaDesde(e, "Administracao_Direta");
    }

private:
    // A total of the general data, rounded to cents as a cell would be.
    double total(pugi::xml_node pai, const char* nome, const char* legenda) {
        return ValorDeTexto(ValorLido(ocorrencias_, TextoFilho(pai, nome), [&] {
            return QStringLiteral("Dados Gerais, total \"%1\"").arg(QString::fromUtf8(legenda));
        }));
    }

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
        // Sections nest as deep as the tree does; a deeper file is damaged or hostile, and
        // following it would exhaust the stack.
        if (profundidade_ >= ProfundidadeMaxima) {
            throw Excecao(QStringLiteral("O arquivo tem seções aninhadas em mais de %1 níveis, "
                                         "mais do que a árvore de uma declaração tem: ele está "
                                         "danificado ou não foi gravado pelo TAVRO.")
                              .arg(ProfundidadeMaxima));
        }
        ++profundidade_;
        struct Sai {
            int& p;
            ~Sai() { --p; }
        } sai{profundidade_};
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
            if (s_.modoInstituicoes != 0 && !d_.arvore().temNodoIndireta()) {
                if (s_.dadosGerais) {
                    // The file's own settings leave no place for its institutions: opening it
                    // and saving would lose them.
                    throw Excecao(
                        QStringLiteral("O arquivo tem a instituição \"%1\", mas a sua "
                                       "configuração indica que a declaração não tem "
                                       "administração indireta com balanço próprio "
                                       "(Utiliza_Indireta \"%2\", Balanco_Consolidado \"%3\"). "
                                       "Corrija a configuração do arquivo e abra-o novamente.")
                            .arg(
                                TextoFilho(n, "Nome"),
                                d_.gerais().usaIndireta ? QStringLiteral("S") : QStringLiteral("N"),
                                d_.gerais().balancoConsolidado ? QStringLiteral("S")
                                                               : QStringLiteral("N")));
                }
                // The declaration keeps no institutions: say what the file held.
                ocorrencias_.descartado(
                    QStringLiteral("instituição \"%1\"").arg(TextoFilho(n, "Nome")),
                    QStringLiteral("a declaração não tem administração indireta com balanço "
                                   "próprio; a instituição e as suas pastas foram descartadas"));
            } else if (LeInstituicao(d_, n, s_)) {
                despachaDesde(n, "Pasta");
            }
        } else if (std::strcmp(nome, "Pasta") == 0) {
            pasta(n);
        } else if (std::strcmp(nome, "Despesas_Consolidadas_por_Subfuncao") == 0) {
            if (s_.demonstrativo) {
                LeDemonstrativo(d_, n, ocorrencias_);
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
        if (!TipoDigitado(tipo)) {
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
                if (TipoDigitado(tipo)) {
                    valores(*p, e.child("Valores_Planilha"));
                } else if (tipo == QLatin1String("I")) {
                    LeInformacoesComplementares(*p, e, LugarPasta(d_.arvore(), *p), ocorrencias_);
                }
            } else {
                pastaDesconhecida(e, codigo, exibicao, nomeInst);
            }
        }
        // The folder's cells are read: their part of the document is freed at once, so the
        // memory the spreadsheets fill next is what the document gives back, not more.
        e.remove_child("Valores_Planilha");
        despachaDesde(e, "Pasta");
    }

    // A folder the declaration does not have: its amounts are lost, which the user is told.
    void pastaDesconhecida(pugi::xml_node e, int codigo, const QString& exibicao,
                           const QString& nomeInstituicao) {
        int quantos = 0;
        for (pugi::xml_node item : e.child("Valores_Planilha").children("Item")) {
            for (pugi::xml_node col = item.child("Coluna");
                 col && std::strcmp(col.name(), "Coluna") == 0; col = col.next_sibling()) {
                quantos += static_cast<int>(TemQuantia(TextoFilho(col, "Valor")));
            }
        }
        for (pugi::xml_node f = e.first_child(); f; f = f.next_sibling()) {
            if (std::strncmp(f.name(), "Val_", 4) == 0) {
                quantos += static_cast<int>(TemQuantia(QString::fromUtf8(f.text().get())));
            }
        }
        if (quantos == 0) {
            return;
        }
        QString lugar = QStringLiteral("pasta de código %1").arg(codigo);
        if (!exibicao.isEmpty()) {
            lugar += QStringLiteral(" (%1)").arg(exibicao);
        }
        if (!nomeInstituicao.isEmpty()) {
            lugar = QStringLiteral("instituição \"%1\", ").arg(nomeInstituicao) + lugar;
        }
        ocorrencias_.descartado(lugar, quantos == 1
                                           ? QStringLiteral("a pasta não existe nesta "
                                                            "declaração; 1 valor descartado")
                                           : QStringLiteral("a pasta não existe nesta "
                                                            "declaração; %1 valores descartados")
                                                 .arg(quantos));
    }

    // The place of a cell for the user: folder, account and column.
    QString lugarCelula(const TPasta& p, int r, int c, std::int64_t codigoItem,
                        int codigoColuna) const {
        const TItem* item = r >= 0 ? p.itens().item(r) : nullptr;
        const QString conta = item ? QStringLiteral("conta %1").arg(item->textoLista())
                                   : QStringLiteral("conta de código %1").arg(codigoItem);
        const QString coluna = c >= 0 ? QStringLiteral("coluna \"%1\"").arg(p.colunas().titulo(c))
                                      : QStringLiteral("coluna de código %1").arg(codigoColuna);
        return QStringLiteral("%1, %2, %3").arg(LugarPasta(d_.arvore(), p), conta, coluna);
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
        // Parent rows as the file has them (texts of the document, alive during the read): they
        // are rebuilt from their leaves, and a stored figure that disagrees is reported.
        struct TotalLido {
            int c;
            int r;
            const char* texto;
        };
        std::vector<TotalLido> totais;
        for (pugi::xml_node item = valores.child("Item"); item; item = item.next_sibling("Item")) {
            const int codigoArquivo = InteiroFilho(item, "Cod_Item");
            // Shifted in 64 bits: a code near the top of the range names no row either way.
            const std::int64_t codigoItem = std::int64_t{codigoArquivo} + deslocamento_;
            const int r = codigoItem > std::numeric_limits<int>::max()
                              ? -1
                              : itens.localizaPorCodigoItem(static_cast<int>(codigoItem));
            // A 1.0.0 file whose codes were already renumbered: the row the code names as it
            // stands, for the report.
            const int semDeslocar =
                r < 0 && deslocamento_ != 0 ? itens.localizaPorCodigoItem(codigoArquivo) : -1;
            // The columns are the run of consecutive "Coluna" children from the first one.
            for (pugi::xml_node col = item.child("Coluna");
                 col && std::strcmp(col.name(), "Coluna") == 0; col = col.next_sibling()) {
                const int codigoColuna = InteiroFilho(col, "Cod_Colu");
                const int c = colunas.localizaPorCodigo(codigoColuna);
                const char* bruto = col.child("Valor").text().get();
                if (r >= 0 && c >= 0 && itens.temFilhos(r)) {
                    totais.push_back({c, r, bruto});
                    continue;
                }
                QString motivo;
                if (r < 0) {
                    motivo = semDeslocar >= 0
                                 ? QStringLiteral(
                                       "o arquivo é da versão 1.0.0, cujos códigos de conta são "
                                       "convertidos, mas este código já está na numeração atual")
                                 : QStringLiteral("a conta não existe nesta pasta");
                } else if (c < 0) {
                    motivo = QStringLiteral("a coluna não existe nesta pasta");
                } else if (p.celulaInibida(c + p.colunasFixas(), r + 1)) {
                    motivo = QStringLiteral("a célula não aceita valores");
                }
                if (!motivo.isEmpty()) {
                    const QString texto = QString::fromUtf8(bruto);
                    if (TemQuantia(texto)) {
                        ocorrencias_.descartado(
                            lugarCelula(p, r < 0 ? semDeslocar : r, c, codigoItem, codigoColuna),
                            QStringLiteral("valor \"%1\" descartado: %2").arg(texto, motivo));
                    }
                    continue;
                }
                // Nearly every amount is a plain one the grid keeps as a word: no text for it.
                if (const GradeTexto::Palavra w =
                        PalavraArquivo(bruto, static_cast<qsizetype>(std::strlen(bruto)))) {
                    celulas.push_back({c, r, QString(), w});
                    continue;
                }
                celulas.push_back({c, r, ValorLido(ocorrencias_, bruto, [&] {
                                       return lugarCelula(p, r, c, codigoItem, codigoColuna);
                                   })});
            }
        }
        p.defineFolhasEmLote(celulas);
        for (const TotalLido& t : totais) {
            // What the program itself wrote: a parent's sum may hold more integer digits than
            // one amount takes, which the amount reader below would refuse.
            if (TextoParaArquivo(p.celulaTexto(t.c, t.r)) == QLatin1StringView(t.texto)) {
                continue;
            }
            const std::optional<ValorExterno> v = LeValorArquivo(t.texto);
            if (v && ValorCelula(v->texto) == p.celula(t.c, t.r)) {
                continue;
            }
            ocorrencias_.descartado(
                lugarCelula(p, t.r, t.c, 0, 0),
                QStringLiteral("total \"%1\" do arquivo substituído pela soma das contas "
                               "abaixo dele, %2")
                    .arg(QString::fromUtf8(t.texto), FormataValor(p.celula(t.c, t.r))));
        }
    }

    static constexpr int ProfundidadeMaxima = NivelMaximoNodo + 8;

    Declaracao& d_;
    SelecaoLeitura s_;
    int deslocamento_;
    OcorrenciasLeitura& ocorrencias_;
    int profundidade_ = 0;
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
        const QByteArray inicio =
            ConverteXmlParaUtf8(conteudo.left(corte + fim.size()) + QByteArrayLiteral("</Tavro>"))
                .bytes;
        lido = static_cast<bool>(
            doc.load_buffer(inicio.constData(), static_cast<size_t>(inicio.size())));
    }
    if (!lido) {
        Analisa(doc, ConverteXmlParaUtf8(conteudo).bytes, origem);
    }
    pugi::xml_node c = FilhoElemento(doc.document_element(), 0);
    if (std::strcmp(doc.document_element().name(), "Tavro") != 0 ||
        std::strcmp(c.name(), "Configuracao") != 0) {
        NaoEDeclaracao(origem);
    }
    try {
        return LeConfiguracaoNo(c);
    } catch (const EConversao& e) {
        // The file list and the first checks of an open show this alone: name the file.
        throw Excecao(QStringLiteral("A configuração do arquivo \"%1\" está danificada: %2")
                          .arg(origem, e.mensagem()));
    }
}

ConfiguracaoArquivo LeConfiguracaoArquivo(const QString& caminho) {
    VerificaArquivoLegivel(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
    }
    // "Configuracao" opens the file: its first bytes are enough for the file list and for the
    // checks before a save; anything unusual is judged on the whole file.
    const QByteArray inicio = f.read(64 * 1024);
    if (inicio.contains("</Configuracao>")) {
        try {
            return LeConfiguracao(inicio, caminho);
        } catch (const Excecao&) {
        }
    }
    return LeConfiguracao(inicio + f.readAll(), caminho);
}

struct DeclaracaoAnalisada {
    XmlEmUtf8 xml;  // the document's texts live in these bytes
    pugi::xml_document doc;
};

void ApagaDeclaracaoAnalisada::operator()(DeclaracaoAnalisada* documento) const {
    delete documento;
}

DocumentoAnalisado AnalisaDeclaracao(QByteArray conteudo, const QString& origem) {
    DocumentoAnalisado d(new DeclaracaoAnalisada{ConverteXmlParaUtf8(conteudo), {}});
    conteudo = QByteArray();  // when the bytes were moved in, `xml` now holds them alone
    if (d->xml.recodificado) {
        GravaLog(QStringLiteral("O arquivo \"%1\" não está em UTF-8: foi lido como Windows-1252.")
                     .arg(origem));
    }
    AnalisaNoLugar(d->doc, d->xml.bytes, QString());
    return d;
}

void LeDeclaracao(Declaracao& declaracao, QByteArray conteudo, const QString& origem,
                  const SelecaoLeitura& selecao, OcorrenciasLeitura* ocorrencias) {
    const DocumentoAnalisado documento = AnalisaDeclaracao(std::move(conteudo), origem);
    LeDeclaracao(declaracao, *documento, origem, selecao, ocorrencias);
}

void LeDeclaracao(Declaracao& declaracao, DeclaracaoAnalisada& documento, const QString& origem,
                  const SelecaoLeitura& selecao, OcorrenciasLeitura* ocorrencias) {
    const pugi::xml_node raiz = documento.doc.document_element();
    const pugi::xml_node configuracao = FilhoElemento(raiz, 0);
    const pugi::xml_node gerais = FilhoElemento(raiz, 1);
    if (std::strcmp(configuracao.name(), "Configuracao") != 0 ||
        std::strcmp(gerais.name(), "Dados_Gerais") != 0) {
        NaoEDeclaracao(origem);
    }
    if (selecao.dadosGerais) {
        // The file list goes by the first, the general data by the second: a file that
        // disagrees would be opened as one municipality and saved over the other's file.
        const int configurado = InteiroFilho(configuracao, "Cod_Muni");
        const int geral = InteiroFilho(gerais, "Municipio");
        if (configurado != geral) {
            throw Excecao(
                QStringLiteral("A configuração do arquivo indica o município de código %1 e os "
                               "dados gerais indicam o município de código %2. O arquivo não "
                               "foi aberto, para que a declaração de um município não seja "
                               "gravada sobre a do outro.")
                    .arg(configurado)
                    .arg(geral));
        }
    }
    const QString versao = TextoFilho(configuracao, "VersaoTavro");
    OcorrenciasLeitura descartadas;
    Leitor leitor(declaracao, selecao, DeslocamentoCodigoItem(declaracao.ano(), versao),
                  ocorrencias ? *ocorrencias : descartadas);
    leitor.dadosGerais(gerais);
}

}  // namespace tavro
