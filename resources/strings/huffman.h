#pragma once

// Messages of CHuffmanException.
#define IDS_HUFFMAN_OVERLAP 140
#define IDS_HUFFMAN_OVERSUBSCRIBED 141
