/* The banner of the stubs. */
#ifndef SFX_MAKER_H
#define SFX_MAKER_H

#define SFX_PRODUCT_LINE "Made with Quorlen by VORN"
#define SFX_WEB_ADDRESS "www.vorn.example"
#define SFX_BANNER_LINE "Made with Quorlen by VORN - www.vorn.example"

#endif
