#pragma once
// A small list of observers for the model's objects, which are not QObjects (they live in the
// Qt Core logic library and are owned by plain lists). Each observer gets an id to stop
// observing with; notifying works on a copy, so an observer may stop observing while told.

#include <functional>
#include <utility>
#include <vector>

namespace tavro {

template <typename... Args>
class Observadores {
public:
    using Funcao = std::function<void(Args...)>;

    int observa(Funcao funcao) {
        const int id = proximo_++;
        lista_.emplace_back(id, std::move(funcao));
        return id;
    }
    void deixaDeObservar(int id) {
        std::erase_if(lista_, [id](const auto& o) { return o.first == id; });
    }
    void notifica(Args... args) const {
        const auto copia = lista_;
        for (const auto& o : copia) {
            o.second(args...);
        }
    }
    bool vazia() const { return lista_.empty(); }

private:
    std::vector<std::pair<int, Funcao>> lista_;
    int proximo_ = 1;
};

}  // namespace tavro
