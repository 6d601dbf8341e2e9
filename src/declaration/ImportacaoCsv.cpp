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

#include <cstring>
#include <optional>
#include <string>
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

// One folder of each kind (direct, or of an institution) as the metadata defines it: what a
// line's rows and columns are checked against, whether or not the declaration's folder of that
// kind exists yet (an institution the file creates) or has been built. Every folder of a kind
// has the same lists, so a built folder of the declaration serves for its kind; the other kinds
// come from a declaration of its own, built only when a line needs one of them.
class ModeloPastas {
public:
    ModeloPastas(const Declaracao& declaracao, Metadados& metadados) : metadados_(metadados) {
        Percorre(declaracao.arvore(), true, definicoes_);
    }

    struct Definicao {
        TPasta* pasta = nullptr;
        bool preenchivel = false;
    };
    // Null pasta when the kind of folder does not exist; built on first use.
    Definicao definicao(bool deInstituicao, int codigoPasta) {
        const qint64 chave = ImportacaoCsv::Chave(deInstituicao ? 1 : 0, codigoPasta);
        if (auto it = definicoes_.constFind(chave); it != definicoes_.constEnd()) {
            return *it;
        }
        if (!modelo_) {
            modelo_ = std::make_unique<Declaracao>(metadados_);
            ConstroiArvore(*modelo_, true);
            auto i = std::make_unique<TInstituicao>(QStringLiteral("modelo"));
            const TArvore& a = modelo_->arvore();
            i->defineNivel(a.nodo(a.posicaoIndireta())->nivel() + 1);
            InsereInstituicao(modelo_->contextoInstituicoes(), std::move(i));
            Percorre(modelo_->arvore(), false, doModelo_);
        }
        const Definicao def = doModelo_.value(chave);
        if (def.pasta != nullptr && !def.pasta->carregada()) {
            def.pasta->carrega();  // the model's own folder
        }
        return def;
    }

private:
    // The first folder of each kind (only the built ones with `soCarregadas`).
    static void Percorre(const TArvore& a, bool soCarregadas, QHash<qint64, Definicao>& destino) {
        bool instituicao = false;
        for (int p = 0; p < a.posicaoDemonstrativo(); ++p) {
            instituicao = instituicao || a.nodo(p)->tipo() == NodoInstituicao;
            TPasta* pasta = a.pasta(p);
            if (pasta == nullptr || (soCarregadas && !pasta->carregada())) {
                continue;
            }
            Definicao& def = destino[ImportacaoCsv::Chave(instituicao ? 1 : 0, pasta->codigo())];
            if (def.pasta == nullptr) {
                def = {pasta, Preenchivel(a, p)};
            }
        }
    }

    Metadados& metadados_;
    QHash<qint64, Definicao> definicoes_;
    std::unique_ptr<Declaracao> modelo_;
    QHash<qint64, Definicao> doModelo_;
};

// The institutions as the "I" lines leave them.
struct InstituicaoVirtual {
    QString nome;
    int codigo;
    TInstituicao* existente;
    int indicePlano = -1;  // in ImportacaoCsv::instituicoes, once a line touched it
    int linha = 0;
};

// The bytes of a file and their encoding: Windows-1252, or UTF-8 when the file says so with a
// byte order mark or is valid UTF-8 holding characters beyond ASCII (as some spreadsheet
// programs save it). In both, ";", CR, LF, blanks and digits are the ASCII bytes and never part
// of another character, so lines and fields are found on the bytes themselves.
struct BytesCsv {
    const char* inicio;
    qsizetype tamanho;
    bool utf8;
    // Where a second byte order mark would be dropped with the first, as a decode of the
    // whole file after the first one does; null for none.
    const char* bomDescartado = nullptr;
};

BytesCsv DetectaCodificacao(const QByteArray& bytes) {
    static const QByteArray Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Bom)) {
        const char* inicio = bytes.constData() + Bom.size();
        return {inicio, bytes.size() - Bom.size(), true, inicio};
    }
    bool soAscii = true;
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            soAscii = false;
            break;
        }
    }
    return {bytes.constData(), bytes.size(), !soAscii && Utf8Valido(bytes)};
}

bool BrancoAscii(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A field of a line, as bytes of the file.
struct Campo {
    const char* p = nullptr;
    qsizetype n = 0;

    // Without the ASCII blanks around it; what a trimmed text would be when both ends are then
    // ASCII (the other blanks a text trims are characters beyond ASCII).
    Campo semBrancosAscii() const {
        qsizetype i = 0;
        qsizetype f = n;
        while (i < f && BrancoAscii(p[i])) {
            ++i;
        }
        while (f > i && BrancoAscii(p[f - 1])) {
            --f;
        }
        return {p + i, f - i};
    }
    bool pontasAscii() const {
        return n == 0 || (static_cast<unsigned char>(p[0]) < 0x80 &&
                          static_cast<unsigned char>(p[n - 1]) < 0x80);
    }
    bool ascii() const {
        for (qsizetype i = 0; i < n; ++i) {
            if (static_cast<unsigned char>(p[i]) >= 0x80) {
                return false;
            }
        }
        return true;
    }
    bool igual(char c) const { return n == 1 && p[0] == c; }
};

// An account number's digits as a number with their count, for the lookups of every line:
// nothing when they are too many for it.
std::optional<quint64> ChaveConta(const char* digitos, qsizetype n) {
    if (n > 17) {
        return std::nullopt;
    }
    quint64 v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        v = v * 10 + static_cast<quint64>(digitos[i] - '0');
    }
    return (static_cast<quint64>(n) << 58) | v;
}

class Leitura {
public:
    Leitura(const Declaracao& d, int inicio) : d_(d), a_(d.arvore()), modelo_(d, d.metadados()) {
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

    ImportacaoCsv le(const BytesCsv& arquivo) {
        utf8_ = arquivo.utf8;
        bomDescartado_ = arquivo.bomDescartado;
        bool faseInstituicoes = true;
        int numero = 0;
        const char* inicioLinha = arquivo.inicio;
        const char* const fimArquivo = arquivo.inicio + arquivo.tamanho;
        for (;;) {
            const char* fimLinha = static_cast<const char*>(
                std::memchr(inicioLinha, '\n', static_cast<size_t>(fimArquivo - inicioLinha)));
            if (fimLinha == nullptr) {
                fimLinha = fimArquivo;
            }
            ++numero;
            const char* fimUtil = fimLinha;
            if (fimUtil > inicioLinha && fimUtil[-1] == '\r') {
                --fimUtil;
            }
            Divide(inicioLinha, fimUtil);
            if (!Vazia()) {
                linha_ = numero;
                linhaAtual(faseInstituicoes);
            }
            if (fimLinha == fimArquivo) {
                break;
            }
            inicioLinha = fimLinha + 1;
        }
        confereCodigos();
        if (!problemas_.isEmpty()) {
            throw ECsvRecusado(problemas_);
        }
        return std::move(r_);
    }

private:
    void linhaAtual(bool& faseInstituicoes) {
        const Campo tipoAscii = campos_[0].semBrancosAscii();
        char tipo = 0;
        if (tipoAscii.igual('I') || tipoAscii.igual('V') || tipoAscii.igual('T')) {
            tipo = tipoAscii.p[0];
        } else {
            const QString texto = campoTexto(0);
            tipo = texto == QLatin1String("I")   ? 'I'
                   : texto == QLatin1String("V") ? 'V'
                   : texto == QLatin1String("T") ? 'T'
                                                 : 0;
            if (tipo == 0) {
                faseInstituicoes = false;
                problema(QStringLiteral("o tipo de registro \"%1\" não existe (são I, T e V)")
                             .arg(texto));
                return;
            }
        }
        if (tipo == 'I') {
            if (faseInstituicoes) {
                instituicao();
            }
            return;  // institutions are named before the rows only
        }
        faseInstituicoes = false;
        if (tipo == 'V') {
            valores();
        }
    }

    // The fields of a line into campos_, whose storage serves every line.
    void Divide(const char* inicio, const char* fim) {
        campos_.clear();
        for (;;) {
            const char* sep = static_cast<const char*>(
                std::memchr(inicio, ';', static_cast<size_t>(fim - inicio)));
            if (sep == nullptr) {
                campos_.push_back({inicio, fim - inicio});
                return;
            }
            campos_.push_back({inicio, sep - inicio});
            inicio = sep + 1;
        }
    }

    // The text of bytes of a field. A UTF-8 decode drops a byte order mark at its start, which
    // only the start of the whole file may lose: one at the start of a field is a character.
    QString decodifica(const char* p, qsizetype n) const {
        if (!utf8_) {
            return DeWindows1252(p, n);
        }
        if (n >= 3 && p != bomDescartado_ && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            return QChar(0xFEFF) + QString::fromUtf8(p + 3, n - 3);
        }
        return QString::fromUtf8(p, n);
    }

    // The field's text without the blanks around it; null beyond the line.
    QString campoTexto(int i) const {
        if (i >= static_cast<int>(campos_.size())) {
            return QString();
        }
        const Campo& c = campos_[static_cast<size_t>(i)];
        const Campo a = c.semBrancosAscii();
        return a.pontasAscii() ? decodifica(a.p, a.n) : decodifica(c.p, c.n).trimmed();
    }

    bool Vazia() const {
        for (const Campo& c : campos_) {
            const Campo a = c.semBrancosAscii();
            if (a.n == 0) {
                continue;
            }
            if (static_cast<unsigned char>(a.p[0]) < 0x80 ||
                !decodifica(c.p, c.n).trimmed().isEmpty()) {
                return false;
            }
        }
        return true;
    }

    void problema(const QString& texto) {
        problemas_ << QStringLiteral("linha %1: %2").arg(linha_).arg(texto);
    }

    std::optional<int> inteiro(int i, const char* oQue) {
        if (i < static_cast<int>(campos_.size())) {
            // The common form, digits with an optional "-", read from the bytes.
            const Campo a = campos_[static_cast<size_t>(i)].semBrancosAscii();
            const qsizetype sinal = a.n > 0 && a.p[0] == '-' ? 1 : 0;
            if (a.n > sinal && a.n - sinal <= 9) {
                int v = 0;
                qsizetype k = sinal;
                for (; k < a.n && a.p[k] >= '0' && a.p[k] <= '9'; ++k) {
                    v = v * 10 + (a.p[k] - '0');
                }
                if (k == a.n) {
                    return sinal ? -v : v;
                }
            }
        }
        const QString texto = campoTexto(i);
        bool ok = false;
        const int v = texto.toInt(&ok);
        if (!ok) {
            problema(QStringLiteral("%1 \"%2\" não é um número inteiro")
                         .arg(QString::fromUtf8(oQue), texto));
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
        QString nome;
        if (campos_.size() > 3) {
            const Campo& ultimo = campos_.back();
            const char* p = campos_[3].p;
            nome = decodifica(p, ultimo.p + ultimo.n - p).trimmed();
        }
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
        plano.cnpj = SoDigitos(campoTexto(2));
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

    // The rows of a kind of folder by account number, gathered as the lines name them: each
    // number is looked up in the folder once per import, and each later line of it finds its
    // rows by a number instead of a text.
    // Lines follow the rows, so the account after a line's is most often the one that followed
    // it in the folder of the last institution: that guess is tried before the lookup.
    struct ContasPasta {
        std::unordered_map<quint64, int> curtas;
        QHash<QString, int> longas;
        std::vector<const std::vector<int>*> linhas;
        std::vector<std::optional<quint64>> chaves;  // per index: its number, if short
        std::vector<int> seguinte;  // per index: the index of the line after it; -1 none yet
    };

    // The index in ContasPasta::linhas of the account whose digits are `digitos`; `anterior` is
    // the index of the folder's line before (-1 for its first line).
    int indiceConta(const TPasta& pasta, ContasPasta& contas, const std::string& digitos,
                    int anterior) {
        const auto n = static_cast<qsizetype>(digitos.size());
        const std::optional<quint64> chave = ChaveConta(digitos.data(), n);
        if (chave && anterior >= 0) {
            const int previsto = contas.seguinte[static_cast<size_t>(anterior)];
            if (previsto >= 0 && contas.chaves[static_cast<size_t>(previsto)] == chave) {
                return previsto;
            }
        }
        const int indice = procuraConta(pasta, contas, chave, digitos);
        if (anterior >= 0) {
            contas.seguinte[static_cast<size_t>(anterior)] = indice;
        }
        return indice;
    }

    int procuraConta(const TPasta& pasta, ContasPasta& contas, const std::optional<quint64>& chave,
                     const std::string& digitos) {
        const auto n = static_cast<qsizetype>(digitos.size());
        if (chave) {
            auto it = contas.curtas.find(*chave);
            if (it != contas.curtas.end()) {
                return it->second;
            }
        }
        const QString conta = QString::fromLatin1(digitos.data(), n);
        if (!chave) {
            auto it = contas.longas.constFind(conta);
            if (it != contas.longas.constEnd()) {
                return *it;
            }
        }
        const int indice = static_cast<int>(contas.linhas.size());
        contas.linhas.push_back(&pasta.itens().localizaTodosPorCodigo(conta));
        contas.chaves.push_back(chave);
        contas.seguinte.push_back(-1);
        if (chave) {
            contas.curtas.emplace(*chave, indice);
        } else {
            contas.longas.insert(conta, indice);
        }
        return indice;
    }

    // What the last "V" line's folder is; chave -1 when none was found yet.
    bool procuraPasta(qint64 chave, int codigoInstituicao, int codigoPasta) {
        if (chave == ultima_.chave) {
            return ultima_.pasta != nullptr;
        }
        ultima_ = {};
        if (consolidadas_.contains(codigoPasta)) {
            ultima_.chave = chave;
            return false;  // the consolidated folders are sums of the others
        }
        const InstituicaoVirtual* dona = nullptr;
        if (codigoInstituicao != 1) {
            dona = instituicaoDeCodigo(codigoInstituicao);
            if (dona == nullptr) {
                problema(QStringLiteral("não há instituição de código %1 na declaração (nem "
                                        "numa linha I do arquivo)")
                             .arg(codigoInstituicao));
                return false;
            }
        }
        const ModeloPastas::Definicao def = modelo_.definicao(dona != nullptr, codigoPasta);
        if (def.pasta == nullptr) {
            problema(QStringLiteral("a planilha de código %1 não existe %2")
                         .arg(codigoPasta)
                         .arg(dona ? QStringLiteral("nas instituições")
                                   : QStringLiteral("na administração direta")));
            return false;
        }
        ultima_.chave = chave;
        // A folder that groups others, or one outside the chosen part, takes nothing.
        if (def.preenchivel && naParte(dona, codigoPasta)) {
            ultima_.pasta = def.pasta;
            ultima_.contas = &contas_[def.pasta];
            ultima_.vezes = &vezes_[chave];
            ultima_.destino = &r_.pastas[chave];
        }
        return ultima_.pasta != nullptr;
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
        // The rows of one folder come together: what the folder is, is looked up once.
        if (!procuraPasta(ImportacaoCsv::Chave(*instituicao, *codigoPasta), *instituicao,
                          *codigoPasta)) {
            return;
        }
        const TPasta& pasta = *ultima_.pasta;
        ImportacaoCsv::Pasta& destino = *ultima_.destino;
        // The k-th line of an account number fills the k-th row that carries it. Only the
        // digits count, and they are ASCII bytes in either encoding.
        const Campo& codigo = campos_[3];
        digitos_.clear();
        for (qsizetype i = 0; i < codigo.n; ++i) {
            if (codigo.p[i] >= '0' && codigo.p[i] <= '9') {
                digitos_.push_back(codigo.p[i]);
            }
        }
        const int indice = indiceConta(pasta, *ultima_.contas, digitos_, ultima_.conta);
        ultima_.conta = indice;
        const std::vector<int>& linhas = *ultima_.contas->linhas[static_cast<size_t>(indice)];
        std::vector<int>& vezes = *ultima_.vezes;
        if (static_cast<int>(vezes.size()) <= indice) {
            vezes.resize(static_cast<size_t>(indice) + 1, 0);
        }
        int& vez = vezes[static_cast<size_t>(indice)];
        if (linhas.empty()) {
            problema(QStringLiteral("a conta %1 não existe na planilha \"%2\"")
                         .arg(campoTexto(3), pasta.nomeExibicao()));
            return;
        }
        if (vez >= static_cast<int>(linhas.size())) {
            problema(QStringLiteral("a conta %1 aparece mais vezes do que a planilha \"%2\" a "
                                    "tem (%3)")
                         .arg(campoTexto(3), pasta.nomeExibicao())
                         .arg(linhas.size()));
            return;
        }
        const int r = linhas[static_cast<size_t>(vez++)];
        const bool pai = pasta.itens().temFilhos(r);
        const int colunas = pasta.colunas().quantidade();
        const QChar decimal = Convencoes().separadorDecimal;
        ImportacaoCsv::Total total{linha_, r, {}};
        for (int c = 0; c + 5 < static_cast<int>(campos_.size()); ++c) {
            const Campo& bruto = campos_[static_cast<size_t>(c) + 5];
            const Campo a = bruto.semBrancosAscii();
            // Blank, unless a character beyond ASCII shows it is not.
            const bool vazio = a.n == 0 || (static_cast<unsigned char>(a.p[0]) >= 0x80 &&
                                            decodifica(bruto.p, bruto.n).trimmed().isEmpty());
            if (c >= colunas) {
                if (!vazio) {
                    problema(QStringLiteral("há mais valores do que as %1 colunas da planilha "
                                            "\"%2\"")
                                 .arg(colunas)
                                 .arg(pasta.nomeExibicao()));
                    return;
                }
                continue;
            }
            if (vazio) {
                continue;
            }
            // The text as the file has it, for the notices: in the plain form, the cell text.
            QString texto;
            std::optional<ValorExterno> v;
            // The plain form, all ASCII: the bytes are the cell text. Nearly always it is a
            // plain amount the grid keeps as a word: then no text is made for it at all.
            GradeTexto::Palavra palavra =
                GradeTexto::CompactaBytes(a.p, a.n, decimal.toLatin1(), decimal);
            if (palavra != 0 && !PalavraSimples(palavra, decimal)) {
                palavra = 0;
            }
            const bool simples = palavra != 0 || ValorSimples(a.p, a.n, decimal);
            if (simples) {
                v = ValorExterno{palavra != 0 ? QString() : QString::fromLatin1(a.p, a.n), false};
            } else {
                texto = campoTexto(c + 5);
                v = LeValorImportado(texto);
                if (!v) {
                    problema(QStringLiteral("'%1' não é um valor numérico válido (conta %2, "
                                            "coluna \"%3\")")
                                 .arg(texto, campoTexto(3), pasta.colunas().titulo(c)));
                    continue;
                }
            }
            if (pai) {
                total.textos.resize(static_cast<size_t>(c) + 1);
                total.textos[static_cast<size_t>(c)] =
                    palavra != 0 ? TextoCelula::DePalavra(palavra) : TextoCelula(v->texto);
                continue;
            }
            if (palavra != 0 && pasta.celulaInibida(c + pasta.colunasFixas(), r + 1)) {
                v->texto = GradeTexto::TextoPalavra(palavra);
            }
            // Named only for the notice, which most lines never reach.
            auto lugar = [&] {
                return QStringLiteral("linha %1, planilha \"%2\", conta %3, coluna \"%4\"")
                    .arg(linha_)
                    .arg(pasta.nomeExibicao(), campoTexto(3), pasta.colunas().titulo(c));
            };
            if (pasta.celulaInibida(c + pasta.colunasFixas(), r + 1)) {
                if (TemQuantia(v->texto)) {
                    r_.ocorrencias.descartado(
                        lugar(), QStringLiteral("valor \"%1\" descartado: a célula não aceita "
                                                "valores")
                                     .arg(simples ? v->texto : texto));
                }
                continue;
            }
            if (v->arredondado) {
                r_.ocorrencias.arredondado(lugar(), texto, v->texto);
            }
            destino.celulas.push_back({c, r, std::move(v->texto), palavra});
        }
        if (pai) {
            destino.totais.push_back(std::move(total));
        }
    }

    const Declaracao& d_;
    const TArvore& a_;
    ModeloPastas modelo_;
    ImportacaoCsv r_;
    bool utf8_ = false;
    const char* bomDescartado_ = nullptr;
    int inicio_ = 0;
    int fim_ = 0;
    bool novasNaParte_ = false;
    std::vector<InstituicaoVirtual> instituicoes_;
    QHash<QPair<const TNodo*, int>, int> posicoes_;
    QSet<int> consolidadas_;
    // By kind of folder (the model's folder): its accounts as the lines named them.
    std::unordered_map<const TPasta*, ContasPasta> contas_;
    // Per folder: how many lines of each account (ContasPasta index) were read.
    std::unordered_map<qint64, std::vector<int>> vezes_;
    // The folder of the last "V" line (chave -1: none yet); pasta null when it takes nothing.
    struct UltimaPasta {
        qint64 chave = -1;
        const TPasta* pasta = nullptr;
        ContasPasta* contas = nullptr;
        int conta = -1;  // the index of the folder's last line in `contas`
        std::vector<int>* vezes = nullptr;
        ImportacaoCsv::Pasta* destino = nullptr;
    } ultima_;
    std::vector<Campo> campos_;
    std::string digitos_;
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

// Whether two amount texts of the local convention hold the same amount: money is compared in
// exact cents; a text of another form (a sum wider than an amount) is read as a number.
bool MesmaQuantia(const QString& a, const QString& b) {
    if (a == b) {
        return true;  // a file the program wrote gives the sums as it writes them
    }
    const std::optional<std::int64_t> ca = CentavosDeTexto(a);
    const std::optional<std::int64_t> cb = CentavosDeTexto(b);
    if (ca && cb) {
        return *ca == *cb;
    }
    return ValorCelula(a) == ValorCelula(b);
}

// The parent rows whose figures in the file are not the sums of their rows.
void ConfereTotais(const TPasta& pasta, const ImportacaoCsv::Pasta& lido,
                   OcorrenciasLeitura& ocorrencias) {
    const QChar decimal = Convencoes().separadorDecimal;
    for (const ImportacaoCsv::Total& t : lido.totais) {
        for (int c = 0; c < pasta.colunas().quantidade(); ++c) {
            const TextoCelula doArquivo = c < static_cast<int>(t.textos.size())
                                              ? t.textos[static_cast<size_t>(c)]
                                              : TextoCelula();
            // Both in exact cents (nearly always): the same as comparing the texts below.
            const std::optional<std::int64_t> ca = doArquivo.centavos(decimal);
            const std::optional<std::int64_t> cb = pasta.celulaCentavos(c, t.r, decimal);
            if (ca && cb ? *ca == *cb
                         : MesmaQuantia(doArquivo.texto(), pasta.celulaTexto(c, t.r))) {
                continue;
            }
            const QString texto = doArquivo.texto();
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

namespace {

ImportacaoCsv LeBytes(const Declaracao& declaracao, const BytesCsv& arquivo, int inicio) {
    if (declaracao.arvore().nodo(inicio) == nullptr) {
        throw ECsvRecusado({QStringLiteral("a declaração não tem o item escolhido")});
    }
    return Leitura(declaracao, inicio).le(arquivo);
}

}  // namespace

ImportacaoCsv LeImportacaoCsv(const Declaracao& declaracao, const QByteArray& arquivo, int inicio) {
    return LeBytes(declaracao, DetectaCodificacao(arquivo), inicio);
}

ImportacaoCsv LeImportacaoCsv(const Declaracao& declaracao, const QString& texto, int inicio) {
    const QByteArray utf8 = texto.toUtf8();
    return LeBytes(declaracao, {utf8.constData(), utf8.size(), true}, inicio);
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
        importacao = LeImportacaoCsv(d, LeArquivoEntrada(arquivo), inicio);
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
