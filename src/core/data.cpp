/*
 * Supplies the two facts the storage layer needs about a persisted key: the name it is stored
 * under and its default value. A new key needs an entry in both the switch and the registry, and
 * changing a returned name cuts the key off from values already stored.
 */
#include "core/data.h"

namespace nb {

std::string DataName(Data key) {
    switch (key) {
    case Data::IsWin:
        return "IsWin";
    case Data::Score:
        return "Score";
    case Data::Best:
        return "Best";
    case Data::Level:
        return "Level";
    case Data::Diamond:
        return "Diamond";
    case Data::Coin:
        return "Coin";
    case Data::PlayerName:
        return "PlayerName";
    case Data::IsVibration:
        return "IsVibration";
    case Data::PlayerSkinIdx:
        return "PlayerSkinIdx";
    case Data::LevelIdx:
        return "LevelIdx";
    case Data::IsTutorialShown:
        return "IsTutorialShown";
    case Data::IsSound:
        return "IsSound";
    case Data::IsMusic:
        return "IsMusic";
    case Data::FactSet:
        return "FactSet";
    case Data::Mistakes:
        return "Mistakes";
    case Data::IsCalm:
        return "IsCalm";
    case Data::PlayerColor:
        return "PlayerColor";
    case Data::IsTipsShown:
        return "IsTipsShown";
    }
    // Reached by values without a case, so a key numbered 40 is stored as "Data40".
    return "Data" + std::to_string(int32_t(key));
}

std::map<Data, Boxed>& DataRegistry() {
    // Built on the first call, then shared and open to additions. The literal decides the key's
    // type: 0.0f makes Score a float, while a plain 0 would make it an int.
    static std::map<Data, Boxed> registry{
        {Data::IsWin, true},
        {Data::Score, 0.0f},
        {Data::Best, 0.0f},
        {Data::Level, 1},
        {Data::Diamond, 0},
        {Data::Coin, 0},
        {Data::PlayerName, std::string("Player")},
        {Data::IsVibration, true},
        {Data::PlayerSkinIdx, 0},
        {Data::LevelIdx, -1},
        {Data::IsTutorialShown, false},
        {Data::IsSound, true},
        {Data::IsMusic, false},
        {Data::FactSet, std::string("mixed")},
        {Data::Mistakes, std::string()},
        {Data::IsCalm, false},
        {Data::PlayerColor, kDefaultPlayerColor},
        {Data::IsTipsShown, false},
    };
    return registry;
}

} // namespace nb
