#pragma once

// What the old credit window shows, in each of its two languages.
namespace OldCreditTexts {

struct Language {
    const char *caption;
    const char *header;
    // The date line: the lead, today's date, the middle, the years since
    // 2003, the end.
    const char *dateLead;
    const char *dateMiddle;
    const char *dateEnd;
    const char *credit;
    const char *close;
};

inline constexpr Language English = {
    "Hi.This is old credit about who is...",
    "Brindlemar, from the author's desk",
    "From past to future. Nostalgia 2003-2010 , Today is : ",
    " ,past ",
    " years ago.",
    "If you find a bug, please tell the author, so that the next build can be better. "
    "Thank you to everyone who used this browser over the years and wrote a line about it. "
    "Dedicated to family and friends, who waited patiently while it was being written.",
    "Close",
};

inline constexpr Language Malay = {
    "Hai.Ini adalah sebuah kredit lama mengenai...",
    "Brindlemar, dari meja pengarang",
    "Masa lepas dan kini. Kenangan 2003-2010 , Hari ini : ",
    " ,telah ",
    " tahun berlalu.",
    "Jika anda menemui pepijat, sila beritahu pengarang supaya binaan seterusnya lebih baik. "
    "Terima kasih kepada semua yang menggunakan pelayar ini selama ini dan menulis tentangnya. "
    "Didedikasikan kepada keluarga dan sahabat yang sabar menunggu semasa ia ditulis.",
    "Tutup",
};

inline constexpr int NostalgiaStart = 2003;
inline constexpr auto DateFormat = "dd/MM/yyyy";

inline constexpr auto AuthorButton = "Author";
inline constexpr auto EnglishTip = "English";
inline constexpr auto MalayTip = "Bahasa Melayu";
// The author's pages of the pop-up menu, in the order of the build setting.
inline constexpr const char *AuthorPageCaptions[] = {
    "Author's Home Page",
    "Author's Notes",
    "Author's Photo Album",
    "Author's Guest Book",
};

} // namespace OldCreditTexts
