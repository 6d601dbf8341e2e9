#include "declaration/EscritaXml.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"

#include <cstdint>
#include <limits>

namespace tavro {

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
    const QString t = TextoFilho(pai, nome).trimmed();
    bool ok = false;
    v = t.toInt(&ok);
    if (!ok) {
        throw EConversao(QStringLiteral("O valor \"%1\" do elemento %2 não é um número inteiro.")
                             .arg(t, QString::fromLatin1(nome)));
    }
    return v;
}

double DinheiroFilho(pugi::xml_node pai, const char* nome) {
    return ValorDeTexto(TextoDoArquivo(TextoFilho(pai, nome)));
}

}  // namespace tavro
