# Checks the house's layering at configure time, so that it holds without anyone remembering it.
#
# Each library has a floor; a library may link libraries of its own floor or below, never above.
# A ui library (a `ui/` folder) stands on its parent's floor. Only `controls` and the ui libraries
# may reach Qt Widgets, directly or through anything they link.

set(TAVRO_ANDARES
    tavro_base=0
    tavro_transmission=1 tavro_transmission_ui=1 tavro_model=1 tavro_controls=1 tavro_model_ui=1
    tavro_calc=2
    tavro_declaration=3 tavro_declaration_ui=3
    tavro_verification=4 tavro_verification_ui=4
    tavro_reports=5 tavro_reports_motor=5 tavro_reports_ui=5 tavro_reports_pdf=5 tavro_manual=5
    tavro_inicio=6 tavro_principal=6 tavro_shell_ui=6)

set(TAVRO_COM_WIDGETS tavro_controls)

function(_tavro_andar alvo saida)
    set(${saida} "" PARENT_SCOPE)
    foreach(par IN LISTS TAVRO_ANDARES)
        string(REPLACE "=" ";" par "${par}")
        list(GET par 0 nome)
        list(GET par 1 andar)
        if(nome STREQUAL alvo)
            set(${saida} ${andar} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

function(_tavro_ligacoes alvo saida)
    get_target_property(tipo ${alvo} TYPE)
    set(todas "")
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
        get_target_property(diretas ${alvo} LINK_LIBRARIES)
        if(diretas)
            list(APPEND todas ${diretas})
        endif()
    endif()
    get_target_property(interface ${alvo} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND todas ${interface})
    endif()
    list(REMOVE_DUPLICATES todas)
    set(${saida} "${todas}" PARENT_SCOPE)
endfunction()

# Everything `alvo` reaches through its link lines (our libraries and Qt's).
function(_tavro_alcance alvo saida)
    set(visto "")
    set(pendentes ${alvo})
    while(pendentes)
        list(POP_FRONT pendentes atual)
        if(atual IN_LIST visto OR NOT TARGET ${atual})
            continue()
        endif()
        list(APPEND visto ${atual})
        _tavro_ligacoes(${atual} ligacoes)
        list(APPEND pendentes ${ligacoes})
    endwhile()
    set(${saida} "${visto}" PARENT_SCOPE)
endfunction()

function(tavro_verifica_camadas)
    set(erros "")
    foreach(par IN LISTS TAVRO_ANDARES)
        string(REPLACE "=" ";" par "${par}")
        list(GET par 0 alvo)
        list(GET par 1 andar)
        if(NOT TARGET ${alvo})
            continue()
        endif()
        _tavro_ligacoes(${alvo} ligacoes)
        foreach(lib IN LISTS ligacoes)
            _tavro_andar(${lib} andar_lib)
            if(NOT andar_lib STREQUAL "" AND andar_lib GREATER andar)
                list(APPEND erros "${alvo} (floor ${andar}) links ${lib} (floor ${andar_lib})")
            endif()
        endforeach()
        if(NOT alvo MATCHES "_ui$" AND NOT alvo IN_LIST TAVRO_COM_WIDGETS)
            _tavro_alcance(${alvo} alcance)
            if("Qt6::Widgets" IN_LIST alcance)
                list(APPEND erros "${alvo} reaches Qt Widgets but is neither controls nor a ui library")
            endif()
        endif()
    endforeach()
    # Every library of ours must have a floor, or the rule would silently skip it.
    get_property(pastas DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY SUBDIRECTORIES)
    foreach(pasta IN LISTS pastas)
        get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(alvo IN LISTS alvos)
            get_target_property(tipo ${alvo} TYPE)
            if(tipo MATCHES "LIBRARY$")
                _tavro_andar(${alvo} andar)
                if(andar STREQUAL "")
                    list(APPEND erros "${alvo} has no floor in cmake/Camadas.cmake")
                endif()
            endif()
        endforeach()
    endforeach()
    if(erros)
        list(JOIN erros "\n  " texto)
        message(FATAL_ERROR "Layering broken:\n  ${texto}")
    endif()
endfunction()
