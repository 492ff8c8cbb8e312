#pragma once
// libcurl, loaded when the first web request needs it instead of when the
// program starts: the library and the eighteen it brings along cost a start
// several milliseconds before main, though most starts read the web only
// beside the start, on a worker, or not at all.
#include <curl/curl.h>

// The functions of libcurl that the web requests call.
struct CurlFunctions
{
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
};

// The functions, the library loaded and initialised on the first call (on
// any thread, once); null when the system's libcurl (the soname
// libcurl.so.4) cannot be loaded or lacks one of them.
const CurlFunctions* LoadedCurl();
