/*
 * Supplies one fixed, shared list of people's names, stored flat as alternating given names and
 * surnames. The list is built once, on the first call, and later calls hand out the same object.
 * Nothing here pairs the names or draws from them, so a caller that wants a full name has to rely
 * on the order of the entries.
 */
#include "core/names.h"

namespace nb {

// An even index holds a given name and the next odd index its surname: 0 and 1 give "Guy Hawkins",
// 198 and 199 give "Vera Calloway". The 200 strings thus make 100 pairs. Add or remove names two
// at a time, since a single insertion would swap the roles of all entries after it. A given name
// alone does not identify a pair: "Craig" stands at 8 with "Pennington" and at 100 with
// "Nettleton".
const std::vector<std::string>& NamePool() {
    // Given name, surname, given name … ("Craig" and "Lindsey" come twice).
    static const std::vector<std::string> pool{
        "Guy",          "Hawkins",    "Brittany",   "Thornton",  "Marcus",    "Barlow",    "Heather",
        "Whitaker",     "Craig",      "Pennington", "Lindsey",   "Ashford",   "Derek",     "Caldwell",
        "Tamara",       "Mercer",     "Oscar",      "Langley",   "Felicia",   "Holloway",  "Wesley",
        "Finch",        "Monica",     "Garland",    "Trevor",    "Prescott",  "Vanessa",   "Rutledge",
        "Gordon",       "Stanton",    "Yvonne",     "Kendrick",  "Harvey",    "Mayfield",  "Naomi",
        "Dalton",       "Julian",     "Fairbanks",  "Bianca",    "Hargrove",  "Elliot",    "Ingram",
        "Priscilla",    "Jarvis",     "Dominic",    "Kimball",   "Rosalind",  "Lockhart",  "Clayton",
        "Merriweather", "Sabrina",    "Norwood",    "Preston",   "Oakley",    "Jocelyn",   "Pritchard",
        "Byron",        "Quimby",     "Maribel",    "Radcliffe", "Lionel",    "Sinclair",  "Candace",
        "Talbot",       "Rodney",     "Underwood",  "Delia",     "Vance",     "Quentin",   "Wexler",
        "Lorraine",     "Yardley",    "Spencer",    "Ziegler",   "Imogen",    "Abernathy", "Floyd",
        "Blackwood",    "Harriet",    "Crenshaw",   "Vernon",    "Dunmore",   "Ophelia",   "Ellsworth",
        "Calvin",       "Fenwick",    "Paige",      "Goodridge", "Desmond",   "Hollis",    "Winifred",
        "Iverson",      "Emmett",     "Jennings",   "Celeste",   "Kessler",   "Russell",   "Lombard",
        "Gwendolyn",    "Montague",   "Craig",      "Nettleton", "Lindsey",   "Osgood",    "Barrett",
        "Pembroke",     "Leonora",    "Ramsey",     "Cedric",    "Sutcliffe", "Miriam",    "Thackeray",
        "Roland",       "Upton",      "Alison",     "Vickers",   "Stuart",    "Winslow",   "Juliet",
        "Yates",        "Damian",     "Ashcroft",   "Bethany",   "Brennan",   "Nolan",     "Carver",
        "Cordelia",     "Dempsey",    "Ivan",       "Eastwood",  "Regina",    "Forsythe",  "Malcolm",
        "Gilmore",      "Sylvia",     "Hendricks",  "Garrett",   "Irving",    "Noreen",    "Jessup",
        "Howard",       "Kirkland",   "Estelle",    "Lancaster", "Lyle",      "Maddox",    "Rebecca",
        "Nash",         "Wallace",    "Ogden",      "Tabitha",   "Pickett",   "Milton",    "Rowland",
        "Genevieve",    "Sheffield",  "Boris",      "Tolliver",  "Ursula",    "Vaughn",    "Xavier",
        "Whitmore",     "Petra",      "Atwood",     "Jerome",    "Bradshaw",  "Colette",   "Coleridge",
        "Ansel",        "Drummond",   "Marguerite", "Emerson",   "Seth",      "Fairfax",   "Daphne",
        "Griswold",     "Reuben",     "Huxley",     "Hazel",     "Kingsley",  "Warren",    "Lowell",
        "Ingrid",       "Marlowe",    "Fletcher",   "Northcott", "Adele",     "Pendleton", "Hugo",
        "Rockwell",     "Lucinda",    "Sterling",   "Conrad",    "Templeton", "Pamela",    "Wadsworth",
        "Mitchell",     "Barrington", "Vera",       "Calloway",
    };
    // The reference stays valid until static objects are destroyed at program exit, and being
    // const it lets callers read the pool without copying it.
    return pool;
}

} // namespace nb
