/*
 * Small helpers shared by the declaration file's writer and reader. They append and read text
 * elements, read integer codes, check spreadsheet kinds and amount texts, validate the previous
 * year's receipt number and find a folder's institution for messages. The integer reader first
 * parses the raw UTF-8 text in place and builds a QString only when that parse declines, so the
 * conversion error can quote the text.
 */
#include "declaration/EscritaXml.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Instituicao.h"
#include "model/Pasta.h"

#include <cstdint>
#include <limits>

namespace tavro {

// An empty value gets no text child, and reading it back through TextoFilho gives an empty string.
void Texto(pugi::xml_node pai, const char* nome, const QString& valor) {
    pugi::xml_node e = pai.append_child(nome);
    if (!valor.isEmpty()) {
        e.append_child(pugi::node_pcdata).set_value(valor.toUtf8().constData());
    }
}

QString TextoFilho(pugi::xml_node pai, const char* nome) {
    return QString::fromUtf8(pai.child(nome).text().get());
}

namespace {

bool EspacoXml(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Optional sign and decimal digits that fit an int, nothing else; false for anything the
// general conversion must judge (and word in its message).
bool InteiroSimples(const char* s, int& valor) {
    // Leading and trailing XML whitespace is accepted, as the trimmed() of the fallback path would
    // accept it.
    while (EspacoXml(*s)) {
        ++s;
    }
    const bool negativo = *s == '-';
    if (*s == '-' || *s == '+') {
        ++s;
    }
    if (*s < '0' || *s > '9') {
        return false;
    }
    std::int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // Stops as soon as the magnitude passes 2^31, so long digit strings never overflow the
        // 64-bit accumulator; 2^31 itself passes because -2147483648 is a valid int.
        if (v > std::int64_t{1} << 31) {
            return false;
        }
    }
    while (EspacoXml(*s)) {
        ++s;
    }
    if (*s != '\0') {
        return false;
    }
    v = negativo ? -v : v;
    // This check comes after the sign is applied: +2147483648 is rejected here while -2147483648
    // is kept.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    valor = static_cast<int>(v);
    return true;
}

}  // namespace

int InteiroFilho(pugi::xml_node pai, const char* nome) {
    // Codes are read for every cell of a declaration: plain digits are converted in place.
    int v = 0;
    if (InteiroSimples(pai.child(nome).text().get(), v)) {
        return v;
    }
    // Anything the simple parse declined (empty text, letters, other whitespace, out-of-range
    // values) goes through QString::toInt, and a failure raises with the trimmed text and the
    // element name.
    const QString t = TextoFilho(pai, nome).trimmed();
    bool ok = false;
    v = t.toInt(&ok);
    if (!ok) {
        throw EConversao(QStringLiteral("O valor \"%1\" do elemento %2 não é um número inteiro.")
                             .arg(t, QString::fromLatin1(nome)));
    }
    return v;
}

bool TipoDigitado(const QString& tipo) {
    return tipo == QLatin1String("E") || tipo == QLatin1String("N");
}

// A text LeValorArquivo cannot read counts as holding something; for a readable amount only a
// digit 1 to 9 counts, so one written with zeros only gives false.
bool TemQuantia(const QString& bruto) {
    if (!LeValorArquivo(bruto)) {
        return true;
    }
    for (QChar c : bruto) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            return true;
        }
    }
    return false;
}

double NumeroRecibo(const QString& texto) {
    const QString t = texto.trimmed();
    bool digitos = true;
    for (QChar c : t) {
        digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    qsizetype zeros = 0;
    // Leading zeros do not count against the nine-digit limit: "0000123456789" has nine
    // significant digits and passes, while "1234567890" has ten and raises.
    while (zeros < t.size() && t.at(zeros) == QLatin1Char('0')) {
        ++zeros;
    }
    if (!digitos || t.size() - zeros > 9) {
        throw Excecao(
            QStringLiteral("O número do recibo do ano anterior no arquivo, \"%1\", não é válido: "
                           "o campo aceita apenas dígitos, no máximo 9. O arquivo não foi aberto "
                           "para que esse número não seja alterado; corrija-o no arquivo e "
                           "abra-o novamente.")
                .arg(texto));
    }
    // Empty or blank text is 0; otherwise at most nine significant digits remain, which a double
    // holds exactly.
    return t.isEmpty() ? 0.0 : t.toDouble();
}

const TNodo* InstituicaoAcima(const TArvore& arvore, int posicao) {
    // Returns the nearest institution node before posicao, whatever its level, or null when none
    // precedes it.
    for (int q = posicao - 1; q >= 0; --q) {
        const TNodo* n = arvore.nodo(q);
        if (n->tipo() == NodoInstituicao) {
            return n;
        }
    }
    return nullptr;
}

QString LugarPasta(const TArvore& arvore, const TPasta& pasta) {
    const QString lugar = QStringLiteral("pasta \"%1\"").arg(pasta.nomeExibicao());
    // Only folders marked "I" are prefixed with their institution, found by walking back from the
    // folder's position.
    if (pasta.diretaIndireta() != QLatin1String("I")) {
        return lugar;
    }
    const TNodo* instituicao = InstituicaoAcima(arvore, arvore.posicao(&pasta));
    return instituicao ? QStringLiteral("instituição \"%1\", ").arg(instituicao->rotulo()) + lugar
                       : lugar;
}

pugi::xml_node FilhoElemento(pugi::xml_node pai, int indice) {
    int i = 0;
    for (pugi::xml_node n = pai.first_child(); n; n = n.next_sibling()) {
        // Counts only element nodes: for children element, comment, element, indice 1 returns the
        // second element.
        if (n.type() == pugi::node_element && i++ == indice) {
            return n;
        }
    }
    return {};
}

}  // namespace tavro
