#pragma once
// The download control's configuration as the program knows it: the values the weather window
// edits, read from the configuration document ("Saved_Configuration", the control's fields in
// groups) and written back into that same document, which the record holds so that everything
// it does not know goes out as it came in. The document has two schema generations, chosen by
// the chart engine's version: below 405 generation 1, from 405 on generation 2.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace korvan::xmlb::weather {
class Weather_Cfg_Main;
}

namespace korvan::weatherdownload {

struct WeatherDLConfig {
    WeatherDLConfig();
    ~WeatherDLConfig();
    WeatherDLConfig(WeatherDLConfig&&) noexcept;
    WeatherDLConfig& operator=(WeatherDLConfig&&) noexcept;

    // 1 the web service ("Internet"), 5 request files ("E-Mail"); the control's own values pass on.
    int32_t ProtocolType = 1;
    int32_t Host = 1;              // generation 1: 1 Europe, 2 Americas, 3 Asia
    int32_t HttpTimeout = 30;      // seconds
    int32_t AttachmentSize = 1000; // generation 1: kilobytes
    bool HttpAutoSendReceive = true;
    bool EnableBreakRecovery = true;
    int32_t HTTPProxyType = 0;     // 0 Auto, 1 Direct, 3 Manual
    std::string HTTPProxyServer;
    int32_t HTTPProxyPort = 3128;
    int32_t HTTPProxyAuthType = 2; // 1 user name and password, 2 none
    std::string HTTPProxyUser;
    std::string HTTPProxyPassword;
    bool SmtpAutoSendReceive = true;
    int32_t POP3CheckReplyInterval = 5;
    std::string ReplyToAddress;
    std::string SMTPServerName;
    int32_t SMTPServerPort = 25;
    std::string SMTPUserName;
    std::string SMTPPassword;
    std::string POP3ServerName;
    int32_t POP3ServerPort = 110;
    std::string POP3UserName;
    std::string POP3Password;
    std::string SendPath;
    std::string ReceivePath;
    bool FldRmAftDwnld = true;     // generation 1
    bool FileRmAftDwnld = true;    // generation 1
    std::string HttpHost;          // generation 2: the web service's URL
    int32_t HttpCheckReplyInterval = 20;
    std::string SmtpMailAddress;
    int32_t SmtpTimeout = 30;
    int32_t SmtpAttachmentSize = 1000;
    std::string MapiMailAddress;
    int32_t MapiAttachmentSize = 1000;
    int32_t MapiCheckReplyInterval = 5;
    int32_t FolderAttachmentSize = 1000;
    int32_t FileAttachmentSize = 1000;
    bool ConfigLoaded = false;
    // The whole configuration document last read, or none.
    std::unique_ptr<xmlb::weather::Weather_Cfg_Main> ConfigDocument;

    // Every value to its default; no document, not loaded. The web service URL and the mail
    // addresses are those of the data centre the installation names.
    void SetDefaults();

    // Reading: false when the file is missing (nothing changes) or cannot be read (not loaded,
    // values and document as they were); otherwise LoadFromText's result.
    bool LoadFromFile(const std::filesystem::path& path);
    // Reads a configuration text of the generation in force. An empty text changes nothing and
    // gives false. Otherwise the record starts from its defaults and takes the document; false,
    // with no document, when the text is not a configuration document.
    bool LoadFromText(const std::string& text);
    bool ReadGeneration1(const std::string& text);
    bool ReadGeneration2(const std::string& text);

    // Writing: the held document with the record's values, one tag a line (CR LF). False when
    // no document is held.
    bool SaveToText(std::string& text);
    bool WriteGeneration1(std::string& text);
    bool WriteGeneration2(std::string& text);
    // Parses the file into the record first when no document is held (values not read), then
    // writes the text as UTF-16 with a byte-order mark, owner-only (it holds passwords),
    // replacing the file atomically.
    bool SaveToFile(const std::filesystem::path& path);
};

}  // namespace korvan::weatherdownload
