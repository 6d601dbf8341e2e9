#include "declaration/ImportacaoCsv.h"

#include "base/CodificacaoXml.h"
#include "base/ConvencoesLocais.h"
#include "base/Documentos.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "base/TextoWindows1252.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/AvisoOcorrencias.h"
#include "declaration/EscritaXml.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/ValorImportado.h"
#include "model/Centavos.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"

#include <QFileInfo>
#include <QSet>

#include <unordered_map>

namespace tavro {

namespace {

// How many refused lines the message lists (all of them go to the log).
constexpr int ProblemasMostrados = 10;

bool Preenchivel(const TArvore& a, int p) {
    const TPasta* pasta = a.pasta(p);
    return pasta != nullptr && TipoDigitado(pasta->tipoPasta()) && !a.temFilhos(p) &&
           (pasta->diretaIndireta() == QLatin1String("D") ||
            pasta->diretaIndireta() == QLatin1String("I"));
}

// One folder of each kind (direct, or of an institution) as the metadata defines it, built in a
// declaration of its own: what a line's rows and columns are checked against, whether or not
// the declaration's folder of that kind exists yet (an institution the file creates) or has
// been built.
class ModeloPastas {
public:
    explicit ModeloPastas(Metadados& metadados) : d_(metadados) {
        ConstroiArvore(d_, true);
        auto i = std::make_unique<TInstituicao>(QStringLiteral("modelo"));
        i->defineNivel(d_.arvore().nodo(d_.arvore().posicaoIndireta())->nivel() + 1);
        InsereInstituicao(d_.contextoInstituicoes(), std::move(i));
        const TArvore& a = d_.arvore();
        bool instituicao = false;
        for (int p = 0; p < a.posicaoDemonstrativo(); ++p) {
            instituicao = instituicao || a.nodo(p)->tipo() == NodoInstituicao;
            if (TPasta* pasta = a.pasta(p)) {
                Definicao& def =
                    definicoes_[ImportacaoCsv::Chave(instituicao ? 1 : 0, pasta->codigo())];
                if (def.pasta == nullptr) {
                    def = {pasta, Preenchivel(a, p)};
                }
            }
        }
    }

    struct Definicao {
        TPasta* pasta = nullptr;
        bool preenchivel = false;
    };
    // Null pasta when the kind of folder does not exist; built on first use.
    Definicao definicao(bool deInstituicao, int codigoPasta) {
        Definicao def = definicoes_.value(ImportacaoCsv::Chave(deInstituicao ? 1 : 0, codigoPasta));
        if (def.pasta != nullptr && !def.pasta->carregada()) {
            def.pasta->carrega();
        }
        return def;
    }

private:
    Declaracao d_;
    QHash<qint64, Definicao> definicoes_;
};

// The institutions as the "I" lines leave them.
struct InstituicaoVirtual {
    QString nome;
    int codigo;
    TInstituicao* existente;
    int indicePlano = -1;  // in ImportacaoCsv::instituicoes, once a line touched it
    int linha = 0;
};

class Leitura {
public:
    Leitura(const Declaracao& d, int inicio) : d_(d), a_(d.arvore()), modelo_(d.metadados()) {
        r_.inicio = a_.nodo(inicio);
        inicio_ = inicio;
        fim_ = FimSubarvore(a_, inicio);
        const TListaInstituicao& lista = d.instituicoes();
        for (int k = 0; k < lista.quantidade(); ++k) {
            TInstituicao* i = lista.instituicao(k);
            instituicoes_.push_back({i->nome(), i->codigo(), i});
        }
        // Where each existing folder stands, by its institution (null: direct) and code.
        const TNodo* instituicao = nullptr;
        for (int p = 0; p < a_.quantidade(); ++p) {
            const TNodo* n = a_.nodo(p);
            if (n->tipo() == NodoInstituicao) {
                instituicao = n;
            }
            const TPasta* pasta = a_.pasta(p);
            if (pasta == nullptr) {
                continue;
            }
            if (pasta->tipoPasta() == QLatin1String("C")) {
                consolidadas_.insert(pasta->codigo());
                continue;
            }
            const TNodo* dono =
                pasta->diretaIndireta() == QLatin1String("D") ? nullptr : instituicao;
            posicoes_.insert({dono, pasta->codigo()}, p);
        }
        // New institutions go at the end of the indirect administration: inside the part only
        // when the part holds all of it.
        novasNaParte_ = a_.temNodoIndireta() && inicio_ <= a_.posicaoIndireta() &&
                        fim_ >= a_.posicaoDemonstrativo();
    }

    ImportacaoCsv le(const QString& texto) {
        bool faseInstituicoes = true;
        int numero = 0;
        qsizetype inicioLinha = 0;
        while (inicioLinha <= texto.size()) {
            qsizetype fimLinha = texto.indexOf(QLatin1Char('\n'), inicioLinha);
            if (fimLinha < 0) {
                fimLinha = texto.size();
            }
            QStringView linha = QStringView(texto).mid(inicioLinha, fimLinha - inicioLinha);
            inicioLinha = fimLinha + 1;
            ++numero;
            if (linha.endsWith(QLatin1Char('\r'))) {
                linha.chop(1);
            }
            Divide(linha);
            if (Vazia(campos_)) {
                continue;
            }
            linha_ = numero;
            const QStringView tipo = campos_.at(0).trimmed();
            if (tipo == QLatin1String("I")) {
                if (faseInstituicoes) {
                    instituicao();
                }
                continue;  // institutions are named before the rows only
            }
            faseInstituicoes = false;
            if (tipo == QLatin1String("V")) {
                valores();
            } else if (tipo != QLatin1String("T")) {
                problema(QStringLiteral("o tipo de registro \"%1\" não existe (são I, T e V)")
                             .arg(tipo.toString()));
            }
        }
        confereCodigos();
        if (!problemas_.isEmpty()) {
            throw ECsvRecusado(problemas_);
        }
        return std::move(r_);
    }

private:
    // The fields of a line into campos_, whose storage serves every line.
    void Divide(QStringView linha) {
        campos_.clear();
        qsizetype inicio = 0;
        for (;;) {
            const qsizetype fim = linha.indexOf(QLatin1Char(';'), inicio);
            if (fim < 0) {
                campos_.append(linha.mid(inicio));
                return;
            }
            campos_.append(linha.mid(inicio, fim - inicio));
            inicio = fim + 1;
        }
    }

    static bool Vazia(const QList<QStringView>& campos) {
        for (QStringView c : campos) {
            if (!c.trimmed().isEmpty()) {
                return false;
            }
        }
        return true;
    }

    void problema(const QString& texto) {
        problemas_ << QStringLiteral("linha %1: %2").arg(linha_).arg(texto);
    }

    QStringView campo(int i) const {
        return i < campos_.size() ? campos_.at(i).trimmed() : QStringView();
    }

    std::optional<int> inteiro(int i, const char* oQue) {
        bool ok = false;
        const int v = campo(i).toInt(&ok);
        if (!ok) {
            problema(QStringLiteral("%1 \"%2\" não é um número inteiro")
                         .arg(QString::fromUtf8(oQue), campo(i).toString()));
            return std::nullopt;
        }
        return v;
    }

    void instituicao() {
        const std::optional<int> codigo = inteiro(1, "o código de instituição");
        if (!codigo || *codigo == 1) {
            return;  // 1 is the direct administration
        }
        // The name is the rest of the line: it may hold a ";".
        QStringList partes;
        for (qsizetype k = 3; k < campos_.size(); ++k) {
            partes << campos_.at(k).toString();
        }
        const QString nome = partes.join(QLatin1Char(';')).trimmed();
        if (nome.isEmpty()) {
            problema(QStringLiteral("a instituição de código %1 não tem nome").arg(*codigo));
            return;
        }
        InstituicaoVirtual* v = nullptr;
        for (InstituicaoVirtual& i : instituicoes_) {
            if (i.nome.compare(nome, Qt::CaseInsensitive) == 0) {
                v = &i;
                break;
            }
        }
        if (v == nullptr) {
            if (!a_.temNodoIndireta()) {
                problema(QStringLiteral("a instituição \"%1\" não existe e esta declaração não "
                                        "tem administração indireta com balanço próprio")
                             .arg(nome));
                return;
            }
            instituicoes_.push_back({nome, *codigo, nullptr});
            v = &instituicoes_.back();
        }
        v->codigo = *codigo;
        v->linha = linha_;
        if (v->indicePlano < 0) {
            v->indicePlano = static_cast<int>(r_.instituicoes.size());
            r_.instituicoes.push_back({linha_, *codigo, QString(), nome, v->existente});
        }
        ImportacaoCsv::Instituicao& plano = r_.instituicoes[static_cast<size_t>(v->indicePlano)];
        plano.linha = linha_;
        plano.codigo = *codigo;
        plano.cnpj = SoDigitos(campo(2).toString());
    }

    // Two institutions left with one code would both receive its lines.
    void confereCodigos() {
        QHash<int, const InstituicaoVirtual*> porCodigo;
        for (const InstituicaoVirtual& i : instituicoes_) {
            const InstituicaoVirtual* outra = porCodigo.value(i.codigo);
            if (outra != nullptr) {
                const InstituicaoVirtual& daLinha = i.linha >= outra->linha ? i : *outra;
                linha_ = daLinha.linha;
                problema(QStringLiteral("as instituições \"%1\" e \"%2\" ficariam com o mesmo "
                                        "código, %3")
                             .arg(outra->nome, i.nome)
                             .arg(i.codigo));
            }
            porCodigo.insert(i.codigo, &i);
        }
    }

    const InstituicaoVirtual* instituicaoDeCodigo(int codigo) const {
        for (const InstituicaoVirtual& i : instituicoes_) {
            if (i.codigo == codigo) {
                return &i;
            }
        }
        return nullptr;
    }

    // Whether the declaration's folder the line is for stands in the part being imported.
    bool naParte(const InstituicaoVirtual* instituicao, int codigoPasta) const {
        if (instituicao != nullptr && instituicao->existente == nullptr) {
            return novasNaParte_;
        }
        const int p =
            posicoes_.value({instituicao ? instituicao->existente : nullptr, codigoPasta}, -1);
        return p >= inicio_ && p < fim_;
    }

    void valores() {
        if (campos_.size() < 4) {
            problema(
                QStringLiteral("faltam campos (V;instituição;planilha;código;descrição;"
                               "valores)"));
            return;
        }
        const std::optional<int> instituicao = inteiro(1, "o código de instituição");
        const std::optional<int> codigoPasta = inteiro(2, "o código de planilha");
        if (!instituicao || !codigoPasta) {
            return;
        }
        if (consolidadas_.contains(*codigoPasta)) {
            return;  // the consolidated folders are sums of the others
        }
        // The rows of one folder come together: what the folder is, is looked up once.
        const qint64 chave = ImportacaoCsv::Chave(*instituicao, *codigoPasta);
        if (chave != ultima_.chave) {
            ultima_ = {};
            const InstituicaoVirtual* dona = nullptr;
            if (*instituicao != 1) {
                dona = instituicaoDeCodigo(*instituicao);
                if (dona == nullptr) {
                    problema(QStringLiteral("não há instituição de código %1 na declaração (nem "
                                            "numa linha I do arquivo)")
                                 .arg(*instituicao));
                    return;
                }
            }
            const ModeloPastas::Definicao def = modelo_.definicao(dona != nullptr, *codigoPasta);
            if (def.pasta == nullptr) {
                problema(QStringLiteral("a planilha de código %1 não existe %2")
                             .arg(*codigoPasta)
                             .arg(dona ? QStringLiteral("nas instituições")
                                       : QStringLiteral("na administração direta")));
                return;
            }
            // A folder that groups others, or one outside the chosen part, takes nothing.
            ultima_ = {chave, def.preenchivel && naParte(dona, *codigoPasta) ? def.pasta : nullptr,
                       &vezes_[chave]};
        }
        if (ultima_.pasta == nullptr) {
            return;
        }
        const TPasta& pasta = *ultima_.pasta;
        ImportacaoCsv::Pasta& destino = r_.pastas[chave];
        // The k-th line of an account number fills the k-th row that carries it.
        const QString conta = SoDigitos(campo(3).toString());
        const std::vector<int>& linhas = pasta.itens().localizaTodosPorCodigo(conta);
        int& vez = (*ultima_.vezes)[conta];
        if (linhas.empty()) {
            problema(QStringLiteral("a conta %1 não existe na planilha \"%2\"")
                         .arg(campo(3).toString(), pasta.nomeExibicao()));
            return;
        }
        if (vez >= static_cast<int>(linhas.size())) {
            problema(QStringLiteral("a conta %1 aparece mais vezes do que a planilha \"%2\" a "
                                    "tem (%3)")
                         .arg(campo(3).toString(), pasta.nomeExibicao())
                         .arg(linhas.size()));
            return;
        }
        const int r = linhas[static_cast<size_t>(vez++)];
        const bool pai = pasta.itens().temFilhos(r);
        const int colunas = pasta.colunas().quantidade();
        ImportacaoCsv::Total total{linha_, r, {}};
        for (int c = 0; c + 5 < campos_.size(); ++c) {
            const QStringView bruto = campo(c + 5);
            if (c >= colunas) {
                if (!bruto.isEmpty()) {
                    problema(QStringLiteral("há mais valores do que as %1 colunas da planilha "
                                            "\"%2\"")
                                 .arg(colunas)
                                 .arg(pasta.nomeExibicao()));
                    return;
                }
                continue;
            }
            if (bruto.isEmpty()) {
                continue;
            }
            const QString texto = bruto.toString();
            std::optional<ValorExterno> v = LeValorImportado(texto);
            if (!v) {
                problema(QStringLiteral("'%1' não é um valor numérico válido (conta %2, coluna "
                                        "\"%3\")")
                             .arg(texto, campo(3).toString(), pasta.colunas().titulo(c)));
                continue;
            }
            if (pai) {
                total.textos.resize(static_cast<size_t>(c) + 1);
                total.textos[static_cast<size_t>(c)] = std::move(v->texto);
                continue;
            }
            // Named only for the notice, which most lines never reach.
            auto lugar = [&] {
                return QStringLiteral("linha %1, planilha \"%2\", conta %3, coluna \"%4\"")
                    .arg(linha_)
                    .arg(pasta.nomeExibicao(), campo(3).toString(), pasta.colunas().titulo(c));
            };
            if (pasta.celulaInibida(c + pasta.colunasFixas(), r + 1)) {
                if (TemQuantia(v->texto)) {
                    r_.ocorrencias.descartado(
                        lugar(), QStringLiteral("valor \"%1\" descartado: a célula não aceita "
                                                "valores")
                                     .arg(texto));
                }
                continue;
            }
            if (v->arredondado) {
                r_.ocorrencias.arredondado(lugar(), texto, v->texto);
            }
            destino.celulas.push_back({c, r, std::move(v->texto)});
        }
        if (pai) {
            destino.totais.push_back(std::move(total));
        }
    }

    const Declaracao& d_;
    const TArvore& a_;
    ModeloPastas modelo_;
    ImportacaoCsv r_;
    int inicio_ = 0;
    int fim_ = 0;
    bool novasNaParte_ = false;
    std::vector<InstituicaoVirtual> instituicoes_;
    QHash<QPair<const TNodo*, int>, int> posicoes_;
    QSet<int> consolidadas_;
    // Per folder: how many lines of each account number were read.
    std::unordered_map<qint64, QHash<QString, int>> vezes_;
    // The folder of the last "V" line (chave -1: none yet); pasta null when it takes nothing.
    struct UltimaPasta {
        qint64 chave = -1;
        const TPasta* pasta = nullptr;
        QHash<QString, int>* vezes = nullptr;
    } ultima_;
    QList<QStringView> campos_;
    int linha_ = 0;
    QStringList problemas_;
};

QString MensagemRecusa(const QString& arquivo, const QStringList& problemas) {
    QString texto = QStringLiteral(
                        "O arquivo \"%1\" não foi importado: há linhas que não "
                        "correspondem a esta declaração.")
                        .arg(arquivo);
    const int mostrados = std::min(ProblemasMostrados, static_cast<int>(problemas.size()));
    for (int i = 0; i < mostrados; ++i) {
        texto += QStringLiteral("\r\n- ") + problemas.at(i);
    }
    if (problemas.size() > mostrados) {
        texto += QStringLiteral("\r\n- e mais %1 (todas estão no log do programa).")
                     .arg(problemas.size() - mostrados);
    }
    return texto + QStringLiteral(
                       "\r\n\r\nNenhum dado foi alterado. Corrija o arquivo e importe-o "
                       "novamente.");
}

// The parent rows whose figures in the file are not the sums of their rows.
void ConfereTotais(const TPasta& pasta, const ImportacaoCsv::Pasta& lido,
                   OcorrenciasLeitura& ocorrencias) {
    for (const ImportacaoCsv::Total& t : lido.totais) {
        for (int c = 0; c < pasta.colunas().quantidade(); ++c) {
            const QString texto = c < static_cast<int>(t.textos.size())
                                      ? t.textos[static_cast<size_t>(c)]
                                      : QString();
            if (ValorCelula(texto) == pasta.celula(c, t.r)) {
                continue;
            }
            const TItem* item = pasta.itens().item(t.r);
            ocorrencias.descartado(
                QStringLiteral("linha %1, planilha \"%2\", conta %3, coluna \"%4\"")
                    .arg(t.linha)
                    .arg(pasta.nomeExibicao(), item->codigoMostrado().trimmed(),
                         pasta.colunas().titulo(c)),
                QStringLiteral("total \"%1\" do arquivo substituído pela soma das contas abaixo "
                               "dele, %2")
                    .arg(texto, FormataValor(pasta.celula(c, t.r))));
        }
    }
}

}  // namespace

ECsvRecusado::ECsvRecusado(QStringList problemas)
    : Excecao(problemas.join(QStringLiteral("; "))), problemas_(std::move(problemas)) {}

QString TextoArquivoCsv(const QByteArray& bytes) {
    static const QByteArray Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Bom)) {
        return QString::fromUtf8(bytes.mid(Bom.size()));
    }
    bool soAscii = true;
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            soAscii = false;
            break;
        }
    }
    if (!soAscii && Utf8Valido(bytes)) {
        return QString::fromUtf8(bytes);
    }
    return DeWindows1252(bytes);
}

ImportacaoCsv LeImportacaoCsv(const Declaracao& declaracao, const QString& texto, int inicio) {
    if (declaracao.arvore().nodo(inicio) == nullptr) {
        throw ECsvRecusado({QStringLiteral("a declaração não tem o item escolhido")});
    }
    return Leitura(declaracao, inicio).le(texto);
}

void AplicaImportacaoCsv(Declaracao& d, ImportacaoCsv& imp) {
    AlteracaoEmLote passo(d, QStringLiteral("importação de CSV"));
    TArvore& a = d.arvore();
    a.defineAtualizacaoAutomatica(false);
    const ContextoInstituicoes contexto = d.contextoInstituicoes();
    for (ImportacaoCsv::Instituicao& i : imp.instituicoes) {
        if (i.existente != nullptr) {
            i.existente->defineCodigo(i.codigo);
            continue;
        }
        auto nova = std::make_unique<TInstituicao>(i.nome);
        nova->defineNivel(a.nodo(a.posicaoIndireta())->nivel() + 1);
        nova->defineCodigo(i.codigo);
        nova->defineCnpj(i.cnpj);
        i.existente = InsereInstituicao(contexto, std::move(nova));
    }
    d.instituicoes().notificaAlteracao();
    const int inicio = a.posicao(imp.inicio);
    const int fim = FimSubarvore(a, inicio);
    int codigoInstituicao = 0;
    for (int p = 0; p < fim; ++p) {
        if (a.nodo(p)->tipo() == NodoInstituicao) {
            codigoInstituicao = static_cast<const TInstituicao*>(a.nodo(p))->codigo();
        }
        if (p < inicio || !Preenchivel(a, p)) {
            continue;
        }
        TPasta& pasta = *a.pasta(p);
        const int codigo = pasta.diretaIndireta() == QLatin1String("D") ? 1 : codigoInstituicao;
        auto lido = imp.pastas.constFind(ImportacaoCsv::Chave(codigo, pasta.codigo()));
        if (lido == imp.pastas.constEnd()) {
            if (pasta.carregada() && pasta.temValores()) {
                pasta.limpaValores();
                pasta.recalculaAcumuladores();
            }
            continue;
        }
        if (!pasta.carregada()) {
            pasta.carrega();
        }
        pasta.limpaValores();
        pasta.defineFolhasEmLote(lido->celulas);
        if (lido->celulas.empty()) {
            pasta.recalculaAcumuladores();
        }
        ConfereTotais(pasta, *lido, imp.ocorrencias);
    }
    a.defineAtualizacaoAutomatica(true);
    d.marcaAlteracao();
}

bool ImportaCSV(Declaracao& d, int selecionado, const EscolheEscopo& escolheEscopo) {
    InteracaoUsuario& ui = Interacao();
    const QString arquivo = ui.escolheArquivoAbrir(
        QStringLiteral("Importar dados de arquivo CSV"),
        d.arquivoAtual().isEmpty() ? QString() : QFileInfo(d.arquivoAtual()).absolutePath(),
        QStringLiteral("Arquivo para importação (*.csv);;Todos os arquivos (*.*)"));
    if (arquivo.isEmpty()) {
        return false;
    }
    const std::optional<EscopoArvore> escopo = escolheEscopo(QStringLiteral("Importar arquivo"));
    if (!escopo) {
        return false;
    }
    const int inicio = *escopo == EscopoArvore::Tudo ? 0 : selecionado;
    ImportacaoCsv importacao;
    try {
        StatusAberto status(QStringLiteral("Conferindo o arquivo..."));
        importacao = LeImportacaoCsv(d, TextoArquivoCsv(LeArquivoEntrada(arquivo)), inicio);
    } catch (const ECsvRecusado& e) {
        for (const QString& p : e.problemas()) {
            GravaLog(QStringLiteral("Importação de \"%1\" recusada: %2").arg(arquivo, p));
        }
        ui.erro(MensagemRecusa(arquivo, e.problemas()));
        return false;
    } catch (const Excecao& e) {
        ui.erro(e.mensagem());
        return false;
    }
    {
        StatusAberto status(QStringLiteral("Importando planilhas..."));
        AplicaImportacaoCsv(d, importacao);
    }
    AvisaOcorrencias(importacao.ocorrencias, arquivo);
    ui.informacao(QStringLiteral("Dados importados."));
    return true;
}

}  // namespace tavro
